/*
 * Accumulates steering in a field and rewrites the whole local rotation, holding x and z at 0.
 */
#include "driving/WheelRotation.h"

#include "engine/Input.h"
#include "engine/Time.h"

namespace driving {

void WheelRotation::Update() {
    currentTurnAngle += input().GetAxis("Horizontal") * turnSpeed * time().deltaTime;
    sceneObject().SetLocalEulerAngles({0, currentTurnAngle, 0});
}

}  // namespace driving
