#include "driving/CollisionSpeedControl.h"

#include "engine/physics/Collision.h"

namespace driving {

void CollisionSpeedControl::Start() { rb_ = GetComponent<engine::physics::Rigidbody>(); }

void CollisionSpeedControl::OnCollisionEnter(const engine::physics::Collision& collision) {
    if (collision.gameObject->tag != "Obstacle") return;
    // A contact can begin before this component's first frame.
    if (!rb_) rb_ = GetComponent<engine::physics::Rigidbody>();
    rb_->SetVelocity(rb_->velocity() * speedReduction);
}

}  // namespace driving
