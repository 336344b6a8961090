#include "app/StartLoadingPage.h"

#include "ads/AdsController.h"
#include "app/LoadingBar.h"
#include "app/PageOpener.h"
#include "app/StartUpWork.h"
#include "engine/DiContainer.h"

namespace app {

void StartLoadingPage::Construct(engine::DiContainer& container) {
    _pageOpener = &container.Resolve<PageOpener>();
    if (container.HasBinding<StartUpWork>()) _startUpWork = &container.Resolve<StartUpWork>();
}

void StartLoadingPage::Awake() {
    if (!_loadingBar)
        throw engine::NullReferenceError("StartLoadingPage on '" + sceneObject().name() + "' has no LoadingBar");
    Begin().Forget();
}

// The wait belongs to this page: a page destroyed before it ends starts no run.
engine::Task<> StartLoadingPage::Begin() {
    if (auto* ads = ads::AdsController::Instance()) ads->HideBanner();
    co_await Delay(0.5f);
    // Nobody waits for the run; the bar calls back when it ends.
    _loadingBar
        ->StartLoading([self = engine::Ref<StartLoadingPage>(this)] {
            if (auto* page = self.get()) page->OpenStartMenuPageWhenWorkIsDone().Forget();
        })
        .Forget();
}

// Asked once a frame; the network is consulted when the work is done, as the menu opens.
engine::Task<> StartLoadingPage::OpenStartMenuPageWhenWorkIsDone() {
    while (_startUpWork && !_startUpWork->Done()) co_await NextFrame();
    OpenStartMenuPage();
}

void StartLoadingPage::OpenStartMenuPage() { _pageOpener->OpenIfHasConnection(Page::StartMenu); }

}  // namespace app
