#include "driving/MouseCameraControl.h"

#include <algorithm>
#include <cmath>

namespace driving {

namespace {

// An angle in degrees brought into (−180, 180].
float Signed(float degrees) {
    const float a = std::fmod(degrees, 360.0f);
    return a > 180 ? a - 360 : (a <= -180 ? a + 360 : a);
}

}  // namespace

void MouseCameraControl::Update() {
    if (input().GetKeyDown(recentreKey)) {
        yaw = pitch = 0;
    } else if (input().GetMouseButton(lookButton)) {
        yaw = Signed(yaw + input().GetAxis("Mouse X") * sensitivity);
        pitch = std::clamp(pitch - input().GetAxis("Mouse Y") * sensitivity, minPitch, maxPitch);
    }
    // Added to the rig's own angles rather than turned in the camera's axes, so that turns about
    // a tilted axis never pile up into a roll.
    const engine::SceneObject* rig = sceneObject().parent();
    const engine::Vec3 base = rig ? rig->rotation().ToEuler() : engine::Vec3{};
    sceneObject().SetRotation(engine::Quat::FromEuler({base.x + pitch, base.y + yaw, base.z}));
}

}  // namespace driving
