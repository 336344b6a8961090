/*
 * Turns two input axes into movement and rotation, scaled by frame time to be independent of frame
 * rate.
 */
#include "driving/TruckController.h"

#include "engine/Input.h"
#include "engine/Time.h"

namespace driving {

void TruckController::Update() {
    const float dt = time().deltaTime;
    // Moves before turning, so this step follows the previous heading.
    sceneObject().Translate({0, 0, input().GetAxis("Vertical") * speed * dt});
    sceneObject().Rotate({0, input().GetAxis("Horizontal") * turnSpeed * dt, 0});
}

}  // namespace driving
