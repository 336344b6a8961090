#pragma once
// The eye of a 3D scene: the 3D view looks along its object's forward, with its up, through a
// perspective of `fieldOfView` degrees top to bottom. Nearer than `nearClip` is not drawn.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::Camera;
    std::uint32_t kindBits() const override { return kKindBit; }
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    Color backgroundColor{0.45f, 0.62f, 0.85f, 1};  // the sky where no fog covers it
};

}  // namespace engine
