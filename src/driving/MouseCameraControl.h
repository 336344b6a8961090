#pragma once
// Turns its object by (−"Mouse Y" × sensitivity, "Mouse X" × sensitivity, 0) degrees a frame in
// its own axes; pitch is not limited and roll is not corrected.
#include "engine/Component.h"

namespace driving {

class MouseCameraControl final : public engine::Component {
public:
    float sensitivity = 5;

    void Update() override;
};

}  // namespace driving
