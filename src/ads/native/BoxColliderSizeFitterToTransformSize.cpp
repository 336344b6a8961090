#include "ads/native/BoxColliderSizeFitterToTransformSize.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"

namespace ads::native {

void BoxColliderSizeFitterToTransformSize::Awake() {
    auto* collider = sceneObject().GetComponent<engine::physics::BoxCollider>();
    auto* rect = sceneObject().GetComponent<engine::RectTransform>();
    if (!collider || !rect) return;
    const engine::Vec2 size = rect->size();
    collider->size = {size.x, size.y, collider->size.z};
}

}  // namespace ads::native
