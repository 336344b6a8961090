#pragma once
// A falling-particle effect (rain, snow) over the 3D view while its object is active. The view
// draws `count` particles spread over the screen, moving down at `fallSpeed` screen heights per
// second with a little sideways `drift`.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class ParticleEffect final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::ParticleEffect;
    std::uint32_t kindBits() const override { return kKindBit; }
    Color color{1, 1, 1, 0.8f};
    int count = 200;
    float fallSpeed = 1.0f;
    float drift = 0.0f;
    Vec2 particleSize{2, 12};  // pixels at 1920 screen height
};

}  // namespace engine
