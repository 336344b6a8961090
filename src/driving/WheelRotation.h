#pragma once
// Steers a wheel: adds "Horizontal" × turnSpeed × the frame's duration to currentTurnAngle (never
// limited) and sets its local rotation to that many degrees about its local up.
#include "engine/Component.h"

namespace driving {

class WheelRotation final : public engine::Component {
public:
    float turnSpeed = 10;
    float currentTurnAngle = 0;

    void Update() override;
};

}  // namespace driving
