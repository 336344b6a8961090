/*
 * Adds each frame's mouse axes to the current rotation; at sensitivity 5, an X axis of 0.2 turns 1
 * degree.
 */
#include "driving/MouseCameraControl.h"

#include "engine/Input.h"

namespace driving {

void MouseCameraControl::Update() {
    sceneObject().Rotate({-input().GetAxis("Mouse Y") * sensitivity, input().GetAxis("Mouse X") * sensitivity, 0});
}

}  // namespace driving
