#pragma once
// Draws its object in the 3D view as a box of `size` around `center` (object space, scaled with
// the object), in a flat `color`. `emissive` boxes ignore light (lamps, screens).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class BoxRenderer final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::BoxRenderer;
    std::uint32_t kindBits() const override { return kKindBit; }
    Vec3 size{1, 1, 1};
    Vec3 center{};
    Color color{0.8f, 0.8f, 0.8f, 1};
    bool emissive = false;
};

}  // namespace engine
