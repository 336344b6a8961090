#pragma once
// NativeAdBoxColliderDisabler: the companion of one native ad element. Its still body, of the
// element's size, notices UI objects that slide over the element and switches the element's
// click area (its box collider) off while at least one of them touches it, so that a tap on a
// pop-up never reaches the ad below.
//
// An object disables when it lies on a layer of the disabler mask, is a UI object (it has a
// layout rectangle) and is drawn under a root canvas whose sorting order is at least that of the
// element's root canvas.
//
// Main thread only (contacts are reported in the frame's physics step).
#include <cstdint>

#include "engine/Component.h"

namespace engine::physics {
class BoxCollider;
class Collider;
}  // namespace engine::physics

namespace ads::native {

class NativeAdBoxColliderDisabler final : public engine::Component {
public:
    explicit NativeAdBoxColliderDisabler(std::uint32_t disablerLayerMask) : disablerLayerMask_(disablerLayerMask) {}

    engine::physics::BoxCollider* DependentCollider = nullptr;

    int CountOfDisablers() const { return _countOfDisablers; }
    // The dependent collider is enabled exactly while the count is 0.
    void SetCountOfDisablers(int value);

    void EnableDependentCollider(bool isEnable);
    bool IsCollidedWithDisabler(const engine::physics::Collider& collider) const;

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::physics::Collision& collision) override;
    void OnCollisionExit(const engine::physics::Collision& collision) override;

private:
    std::uint32_t disablerLayerMask_;
    int _countOfDisablers = 0;
};

}  // namespace ads::native
