#include "engine/physics/Collider.h"

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

void Collider::OnEnable() { PhysicsWorld::Of(scene()).Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Of(scene()).Remove(*this); }

}  // namespace engine::physics
