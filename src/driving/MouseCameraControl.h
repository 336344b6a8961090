#pragma once
// Looks around with the mouse while its lookButton is held: "Mouse X" × sensitivity degrees of
// turn about the world's up, −"Mouse Y" × sensitivity of tilt, on top of where its parent (the
// follow rig) looks. The tilt stays within minPitch..maxPitch, so the view never ends on the sky
// or the ground; the turn has no limit. recentreKey brings the view back to the rig's. Motion
// without the button held (a pointer crossing the window) turns nothing, and the view keeps no
// roll.
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Keys.h"

namespace driving {

class MouseCameraControl final : public engine::Component {
public:
    float sensitivity = 5;
    engine::MouseButton lookButton = engine::MouseButton::Right;
    engine::Key recentreKey = engine::Key::C;
    float minPitch = -35;  // degrees up from the rig's view
    float maxPitch = 30;   // degrees down
    float yaw = 0;         // the look, in degrees from the rig's
    float pitch = 0;

    void Update() override;
};

}  // namespace driving
