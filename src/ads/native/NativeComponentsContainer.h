#pragma once
// NativeComponentsContainer: the root of a native ad entry. From its creation it keeps the entry in
// its loading look and waits in the pool until the pool hands it an ad, then fills its text and picture elements from
// the ad and registers each filled element with the ad, whose network takes the clicks on them. Every element gets a
// companion (NativeAdBoxColliderDisabler) that switches its click area off while a pop-up covers it.
//
// The logo, headline, icon and call to action are required (a missing one is logged when the
// component is created); image, body and advertiser may be left out.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "ads/native/INativeAdView.h"
#include "ads/native/NativeAdLoadingOption.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace ads::native {

class NativeAdBoxColliderDisabler;
class NativeAdController;

class NativeComponentsContainer final : public engine::Component, public INativeAdView {
public:
    // The elements and their disablers are held as plain pointers, not as Refs: they are the
    // container's own descendants (the template makes the elements under it, Awake makes each
    // disabler beside its element), they go with it in the same destruction, and nothing takes one
    // down alone. A Ref each would give every native entry of a long list eight more flag blocks
    // for a check that cannot fail.
    struct Elements {
        engine::ui::Image* adChoicesLogo = nullptr;
        engine::ui::Text* headlineText = nullptr;
        engine::ui::Image* icon = nullptr;
        engine::ui::Text* callToActionText = nullptr;
        engine::ui::Image* image = nullptr;
        engine::ui::Text* bodyText = nullptr;
        engine::ui::Text* advertiserText = nullptr;
    };

    // `pool` null: the view stays in its loading look (no network).
    NativeComponentsContainer(NativeAdController* pool, std::uint32_t disablerLayerMask,
                              NativeAdLoadingOption loadingOption, Elements elements);

    void SetFill(std::shared_ptr<platform::sim::NativeAd> nativeAd) override;

    void Awake() override;
    void OnDestroy() override;

    const std::vector<NativeAdBoxColliderDisabler*>& disablers() const { return _disablers; }
    const std::shared_ptr<platform::sim::NativeAd>& nativeAd() const { return nativeAd_; }
    NativeAdLoadingOption loadingOption() const { return _loadingOption; }
    void SetLoadingState(bool isLoading);

private:
    void CheckForEmptyFields();
    NativeAdBoxColliderDisabler& CreateDisabler(engine::SceneObject& nativeElement) const;

    std::vector<NativeAdBoxColliderDisabler*> _disablers;
    NativeAdLoadingOption _loadingOption;
    Elements e_;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    NativeAdController* pool_;
    std::uint32_t disablerLayerMask_;
    std::shared_ptr<platform::sim::NativeAd> nativeAd_;
};

}  // namespace ads::native
