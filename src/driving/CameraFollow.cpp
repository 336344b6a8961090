/*
 * Snaps to the target every frame, without smoothing; the position is set first because the look
 * direction depends on it.
 */
#include "driving/CameraFollow.h"

namespace driving {

void CameraFollow::Update() {
    const engine::Vec3 at = target->position();
    sceneObject().SetPosition(at + offset);
    sceneObject().LookAt(at, {0, 1, 0});
}

}  // namespace driving
