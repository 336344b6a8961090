/*
 * On a click, requests an interstitial and at once asks the navigator for a backward change to the
 * authored page.
 */
#include "app/ReturnButton.h"

#include "ads/AdsController.h"
#include "app/PageOpener.h"
#include "engine/DiContainer.h"
#include "engine/ui/Button.h"

namespace app {

void ReturnButton::Construct(engine::DiContainer& container) { _pageOpener = &container.Resolve<PageOpener>(); }

void ReturnButton::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) throw engine::NullReferenceError("ReturnButton on '" + sceneObject().name() + "' has no Button");
    button->AddClickHandler([this] { ShowAdThenReturn(); });
}

void ReturnButton::ShowAdThenReturn() {
    // With no ads controller the request is skipped and the return still happens, so navigation
    // does not depend on ads.
    if (auto* ads = ads::AdsController::Instance()) ads->ShowInterAd({});
    ReturnToPage();
}

void ReturnButton::ReturnToPage() { _pageOpener->Return(_pageToReturn); }

}  // namespace app
