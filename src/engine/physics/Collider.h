#pragma once
// Collider: the solid or trigger volume of a scene object in its scene's physics world. It joins the
// world when it is enabled on an active object and leaves it when it is disabled, deactivated or
// destroyed; leaving ends its contacts, and both sides hear of the end.
//
// Main thread only.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::physics {

class Collider : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::Collider;
    std::uint32_t kindBits() const override { return kind::Collider; }

    // A trigger reports entries and exits and pushes nothing.
    bool isTrigger = false;

    // Layers (one bit each) whose colliders this one never meets: no contact, no report. Read when
    // two volumes begin to overlap, so a change applies to the overlaps that begin after it.
    std::uint32_t excludeLayers = 0;

    // The volume in the object's own space, before its scale: half of the size on each axis, and
    // its centre.
    virtual Vec3 localHalfExtents() const = 0;
    virtual Vec3 localCenter() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::physics
