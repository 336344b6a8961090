#pragma once
// On a tilt above 10° sets its rigid body's velocity to forward × the slope speed: maxSpeed at 0°
// down to maxSpeed × speedReductionOnSlope at 90°, linearly.
#include "engine/Component.h"
#include "engine/physics/Rigidbody.h"

namespace driving {

class SlopeSpeedControl final : public engine::Component {
public:
    float speedReductionOnSlope = 0.5f;
    float maxSpeed = 50;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::physics::Rigidbody> rb_;
};

}  // namespace driving
