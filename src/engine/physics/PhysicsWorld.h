#pragma once
// PhysicsWorld: the one Bullet world of a scene. Colliders and rigid bodies join it themselves;
// the frame loop steps it in step 7 of every frame.
//
// A step:
// 1. takes every body's pose from its object (a moved object is a teleport of its body);
// 2. advances Bullet by the frame's game time (in pieces of at most 1/30 s);
// 3. writes the poses and velocities of moving bodies back to their objects;
// 4. compares the touching pairs with those of the last step and reports, to the enabled
//    components of both objects, contacts that began (OnCollisionEnter / OnTriggerEnter) and ended
//    (OnCollisionExit / OnTriggerExit). A pair with a trigger in it is a trigger pair.
// A collider that leaves the world ends its pairs at once, reported the same way, so every pair
// is reported once when it begins and once when it ends. An exception from a callback is logged
// and the reports go on.
//
// Main thread only; callbacks run inside Step or inside the leaving collider's OnDisable.
#include <cstddef>
#include <memory>

#include "engine/Math.h"
#include "engine/ScenePhysics.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::physics {

class Collider;
class Rigidbody;

class PhysicsWorld final : public ScenePhysics {
public:
    // The world of this scene, made on first use.
    static PhysicsWorld& Of(Scene& scene);

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void Step(float gameDelta) override;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity) { gravity_ = gravity; }

    std::size_t bodyCount() const;
    std::size_t touchingPairCount() const;
    // How many bodies' bounds Bullet works out again in every step: those that move on their own,
    // not the fixed and frozen ones that stand still.
    std::size_t boundsRefreshedPerStep() const;

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // Flags the bodies on and below the objects flagged as moved, and clears the flags followed.
    void TakePoseChanges(SceneObject& object, bool moved);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace engine::physics
