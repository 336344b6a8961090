#include "engine/physics/Collider.h"

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return sceneObject().GetComponent<Rigidbody>(); }

void Collider::OnEnable() { PhysicsWorld::Of(scene()).Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Of(scene()).Remove(*this); }

}  // namespace engine
