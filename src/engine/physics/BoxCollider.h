#pragma once
// A box-shaped collider: `size` and `center` in the object's own space (scaled with the object).
#include "engine/physics/Collider.h"

namespace engine::physics {

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};
    Vec3 center{};

    Vec3 localHalfExtents() const override { return size * 0.5f; }
    Vec3 localCenter() const override { return center; }
};

}  // namespace engine::physics
