#pragma once
// Multiplies its rigid body's velocity by speedReduction when a contact with an object tagged
// "Obstacle" begins.
#include "engine/Component.h"
#include "engine/physics/Rigidbody.h"

namespace driving {

class CollisionSpeedControl final : public engine::Component {
public:
    float speedReduction = 10;

    void Start() override;
    void OnCollisionEnter(const engine::physics::Collision& collision) override;

private:
    engine::Ref<engine::physics::Rigidbody> rb_;
};

}  // namespace driving
