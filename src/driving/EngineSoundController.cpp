/*
 * Turns the body's speed into a pitch every frame, whatever the direction of travel.
 */
#include "driving/EngineSoundController.h"

#include <algorithm>

namespace driving {

void EngineSoundController::Start() { rb_ = GetComponent<engine::Rigidbody>(); }

void EngineSoundController::Update() {
    const float speed = rb_->velocity().Length();
    // With the default pitches, speed 50 gives 1 + 0.5 × 2 = 2, and from 100 up it stays at 3.
    engineSound->SetPitch(minPitch + std::min(speed / 100.0f, 1.0f) * (maxPitch - minPitch));
}

}  // namespace driving
