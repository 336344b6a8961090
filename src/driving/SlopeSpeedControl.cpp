#include "driving/SlopeSpeedControl.h"

namespace driving {

void SlopeSpeedControl::Start() { rb_ = GetComponent<engine::physics::Rigidbody>(); }

void SlopeSpeedControl::Update() {
    const float tilt = engine::Vec3::Angle({0, 1, 0}, sceneObject().Up());
    if (tilt <= 10) return;
    // With the defaults, 45° lies halfway between 50 and 25, which gives 37.5.
    const float slopeSpeed = engine::Lerp(maxSpeed, maxSpeed * speedReductionOnSlope, engine::Clamp01(tilt / 90.0f));
    // Replaces the whole velocity, including any sideways or falling part.
    rb_->SetVelocity(sceneObject().Forward() * slopeSpeed);
}

}  // namespace driving
