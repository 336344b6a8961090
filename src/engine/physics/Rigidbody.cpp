#include "engine/physics/Rigidbody.h"

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

void Rigidbody::OnEnable() { PhysicsWorld::Of(scene()).Add(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Of(scene()).Remove(*this); }

}  // namespace engine::physics
