#pragma once
// A light of a 3D scene. The view lights the faces with every enabled light of an active object:
// a directional light (the sun) from its forward direction, a spot light (a headlight) in a cone
// along its forward direction up to `range`, a point light all around up to `range`.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Light final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::Light;
    std::uint32_t kindBits() const override { return kKindBit; }
    enum class Type { Directional, Spot, Point };
    Type type = Type::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;  // degrees, the whole cone
};

}  // namespace engine
