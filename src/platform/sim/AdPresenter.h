#pragma once
// AdPresenter: puts the simulated ads and the consent form on the screen of the scene it is
// attached to. A full-screen ad and the consent form are roots of their own, on canvases above
// everything the app draws; banners are strips at the bottom of a canvas of their own.
// Main thread only.
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "platform/sim/AdOverlayView.h"
#include "platform/sim/AdTemplates.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace platform::sim {

enum class Visibility { Hidden, Visible };

class AdPresenter {
public:
    void Attach(engine::Scene& scene);
    void Detach(engine::Scene& scene);
    bool attached() const { return scene_ != nullptr; }

    // False (and nothing shown) without a scene or while another full-screen ad is on screen.
    // While it is shown the ad takes every key press, as it takes every touch.
    bool ShowFullScreen(OverlayLook look, std::function<void()> onCountdownEnded,
                        std::function<void(CountdownState)> onClosed);
    // The full-screen ad on screen, or null.
    AdOverlayView* overlay() const { return overlay_.get(); }

    // A banner strip; null without a scene.
    engine::Ref<engine::SceneObject> CreateBanner(const std::string& headline, TestMode testMode,
                                                  Visibility visibility);
    void SetBannerVisibility(const engine::Ref<engine::SceneObject>& banner, Visibility visibility);
    void RemoveBanner(const engine::Ref<engine::SceneObject>& banner);

    // False without a scene or while a form is on screen. The form closes itself on an answer.
    // While it is shown it takes every key press: Enter accepts, the back key declines.
    bool ShowConsentForm(ConsentTexts texts, std::function<void(ConsentChoice)> onAnswer);
    bool consentFormShown() const { return static_cast<bool>(consentForm_); }

    // The page a tap on a native ad opens, over everything, until its close button or the back
    // key closes it. False without a scene or while one is shown.
    bool ShowAdvertiserPage(AdvertiserPageLook look);
    bool advertiserPageShown() const { return static_cast<bool>(advertiserPage_); }

private:
    engine::Scene* scene_ = nullptr;
    engine::Ref<AdOverlayView> overlay_;
    engine::Ref<engine::SceneObject> bannerCanvas_;
    engine::Ref<engine::SceneObject> consentForm_;
    engine::Ref<engine::SceneObject> advertiserPage_;
};

}  // namespace platform::sim
