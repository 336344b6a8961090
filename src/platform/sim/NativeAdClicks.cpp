#include "platform/sim/NativeAdClicks.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "platform/sim/AdPresenter.h"
#include "platform/sim/NativeAd.h"

namespace platform::sim {

bool IsOnClickArea(const engine::SceneObject& element, engine::Vec2 screen, float screenHeight) {
    if (!element.activeInHierarchy() || element.IsMarkedForDestroy()) return false;
    auto* collider = element.GetComponent<engine::physics::BoxCollider>();
    if (!collider || !collider->isActiveAndEnabled()) return false;
    auto* canvas = element.GetComponentInParent<engine::ui::Canvas>();
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    const engine::Vec2 p{screen.x / s, (screenHeight - screen.y) / s};
    // UI objects are not turned, so the box is the collider's extent around its centre.
    const engine::Vec3 scale = element.lossyScale();
    const engine::Vec3 half = collider->localHalfExtents();
    const engine::Vec3 c = collider->localCenter();
    const engine::Vec3 centre = element.position() + engine::Vec3{c.x * scale.x, c.y * scale.y, c.z * scale.z};
    if (std::fabs(p.x - centre.x) > std::fabs(half.x * scale.x) ||
        std::fabs(p.y - centre.y) > std::fabs(half.y * scale.y))
        return false;
    // What a mask hides (a list entry scrolled under the header) takes no taps.
    for (const engine::SceneObject* o = element.parent(); o; o = o->parent()) {
        auto* mask = o->GetComponent<engine::ui::Mask>();
        auto* rect = o->rectTransform();
        if (mask && mask->enabled() && rect && !rect->worldRect().Contains(p)) return false;
    }
    return true;
}

void NativeAdClicks::Join(std::weak_ptr<NativeAd> ad) {
    if (!ad.expired()) ads_.push_back(std::move(ad));
}

engine::Input::TapAction NativeAdClicks::TakePress(engine::Vec2 screen, float screenHeight) {
    std::erase_if(ads_, [](const std::weak_ptr<NativeAd>& ad) { return ad.expired(); });
    if (presenter_.overlay() || presenter_.consentFormShown() || presenter_.advertiserPageShown()) return {};
    // The first match wins, by joining order and then asset name, not by what is drawn on top.
    for (const auto& weak : ads_) {
        auto ad = weak.lock();
        if (!ad) continue;
        for (const auto& [asset, objects] : ad->registered())
            for (const auto& object : objects)
                if (auto* o = object.get(); o && IsOnClickArea(*o, screen, screenHeight))
                    return [this, weak, asset = asset] {
                        // The ad may be gone by the time the action runs, so it is locked again
                        // here.
                        if (auto clicked = weak.lock()) OnClick(clicked, asset);
                    };
    }
    return {};
}

void NativeAdClicks::OnClick(const std::shared_ptr<NativeAd>& ad, const std::string& asset) {
    ++clickCount_;
    lastClick_ = Click{asset, ad->GetHeadlineText()};
    presenter_.ShowAdvertiserPage({ad->GetAdvertiserText(), ad->GetHeadlineText()});
}

}  // namespace platform::sim
