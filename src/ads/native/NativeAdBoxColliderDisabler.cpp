#include "ads/native/NativeAdBoxColliderDisabler.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"

namespace ads::native {

namespace {

// The outermost canvas above (or on) the object; none: the object is drawn on no canvas.
const engine::ui::Canvas* RootCanvas(const engine::SceneObject& object) {
    const engine::ui::Canvas* root = nullptr;
    // The walk goes on to the top instead of stopping at the first canvas, so the last one found,
    // the outermost, wins.
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<engine::ui::Canvas>()) root = c;
    return root;
}

}  // namespace

void NativeAdBoxColliderDisabler::SetCountOfDisablers(int value) {
    _countOfDisablers = value;
    EnableDependentCollider(value == 0);
}

void NativeAdBoxColliderDisabler::EnableDependentCollider(bool isEnable) {
    if (DependentCollider) DependentCollider->SetEnabled(isEnable);
}

bool NativeAdBoxColliderDisabler::IsCollidedWithDisabler(const engine::physics::Collider& collider) const {
    const engine::SceneObject& other = collider.sceneObject();
    if (other.layer < 0 || other.layer > 31 || (disablerLayerMask_ & (1u << other.layer)) == 0) return false;
    if (!other.GetComponent<engine::RectTransform>()) return false;
    const engine::ui::Canvas* otherCanvas = RootCanvas(other);
    const engine::SceneObject& element = DependentCollider ? DependentCollider->sceneObject() : sceneObject();
    const engine::ui::Canvas* ownCanvas = RootCanvas(element);
    const int otherOrder = otherCanvas ? otherCanvas->sortingOrder : 0;
    const int ownOrder = ownCanvas ? ownCanvas->sortingOrder : 0;
    return otherOrder >= ownOrder;
}

void NativeAdBoxColliderDisabler::Awake() {
    auto& o = sceneObject();
    auto& collider = o.GetComponent<engine::physics::BoxCollider>() ? *o.GetComponent<engine::physics::BoxCollider>()
                                                                    : o.AddComponent<engine::physics::BoxCollider>();
    // It listens for the disabler layers only: a list holds thousands of these bodies, and pairs
    // among them (or with anything else) would only be dropped after costing their contacts.
    collider.excludeLayers = ~disablerLayerMask_;
    auto& body = o.GetComponent<engine::physics::Rigidbody>() ? *o.GetComponent<engine::physics::Rigidbody>()
                                                              : o.AddComponent<engine::physics::Rigidbody>();
    body.useGravity = false;
    body.constraints = engine::physics::RigidbodyConstraints::FreezeAll;
}

void NativeAdBoxColliderDisabler::Start() {
    auto* own = sceneObject().GetComponent<engine::physics::BoxCollider>();
    if (own && DependentCollider) {
        if (auto* rect = DependentCollider->sceneObject().GetComponent<engine::RectTransform>()) {
            const engine::Vec2 size = rect->size();
            own->size = {size.x, size.y, own->size.z};
        }
    }
    SetCountOfDisablers(0);
}

void NativeAdBoxColliderDisabler::OnCollisionEnter(const engine::physics::Collision& collision) {
    if (collision.collider && IsCollidedWithDisabler(*collision.collider)) SetCountOfDisablers(_countOfDisablers + 1);
}

void NativeAdBoxColliderDisabler::OnCollisionExit(const engine::physics::Collision& collision) {
    if (collision.collider && IsCollidedWithDisabler(*collision.collider)) SetCountOfDisablers(_countOfDisablers - 1);
}

}  // namespace ads::native
