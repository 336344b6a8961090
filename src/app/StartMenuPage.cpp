#include "app/StartMenuPage.h"

#include "ads/AdsController.h"
#include "app/PageOpener.h"
#include "engine/DiContainer.h"
#include "engine/ui/Button.h"

namespace app {

void StartMenuPage::Construct(engine::DiContainer& container) { _pageOpener = &container.Resolve<PageOpener>(); }

void StartMenuPage::Awake() {
    if (!_openAddonsButton)
        throw engine::NullReferenceError("StartMenuPage on '" + sceneObject().name() + "' has no add-ons button");
    if (auto* ads = ads::AdsController::Instance()) ads->HideBanner();
    _openAddonsButton->AddClickHandler([this] { OpenAddonsPage(); });
}

// The ad request and the banner happen on every press, also when the guard drops the Open.
void StartMenuPage::OpenAddonsPage() {
    auto* ads = ads::AdsController::Instance();
    if (ads) ads->ShowInterAd({});
    _pageOpener->Open(Page::Addons);
    if (ads) ads->ShowBanner();
}

}  // namespace app
