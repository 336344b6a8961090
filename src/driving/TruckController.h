#pragma once
// Drives its object with the "Vertical" axis (forward and back along its own forward, `speed`
// units per second at full throttle) and turns it with "Horizontal" (`turnSpeed` degrees per
// second about its own up). It moves the object itself; the rigid body's velocity is left alone.
#include "engine/Component.h"

namespace driving {

class TruckController final : public engine::Component {
public:
    float speed = 20;
    float turnSpeed = 5;

    void Update() override;
};

}  // namespace driving
