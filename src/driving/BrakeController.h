#pragma once
// While Space is held, eases its rigid body's velocity towards zero: t = brakeForce × the frame's
// duration (clamped to 0..1) of the way in each frame.
#include "engine/Component.h"
#include "engine/physics/Rigidbody.h"

namespace driving {

class BrakeController final : public engine::Component {
public:
    float brakeForce = 50;
    engine::Ref<engine::physics::Rigidbody> rb;  // its own object's, taken before the first frame

    void Start() override;
    void Update() override;
    void ApplyBrakes();
};

}  // namespace driving
