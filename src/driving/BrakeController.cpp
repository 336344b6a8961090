#include "driving/BrakeController.h"

#include "engine/Input.h"
#include "engine/Time.h"

namespace driving {

void BrakeController::Start() { rb = GetComponent<engine::physics::Rigidbody>(); }

void BrakeController::Update() {
    if (input().GetKey(engine::Key::Space)) ApplyBrakes();
}

void BrakeController::ApplyBrakes() {
    // At brakeForce 50 a 0.01 s frame takes off half the speed; from 0.02 s up the clamp makes it
    // a full stop.
    const float t = engine::Clamp01(brakeForce * time().deltaTime);
    const engine::Vec3 v = rb->velocity();
    rb->SetVelocity(engine::Vec3::Lerp(v, {}, t));
}

}  // namespace driving
