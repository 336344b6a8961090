#pragma once
// What a component hears of a solid contact that began or ended. The pointers name the other side
// and are valid for the duration of the callback only: keep a Ref to hold on to them.
#include "engine/Math.h"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class Collider;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;       // the other side's collider
    SceneObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;     // its rigid body, or null
    Vec3 relativeVelocity{};            // the other side's velocity minus this side's
};

}  // namespace engine::physics
