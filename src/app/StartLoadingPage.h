#pragma once
// The first page: hides the banner, waits half a second, runs the loading bar and then opens the
// start menu, or the no-connection page when the network is gone by then. When the scene has
// start-up work (app::StartUpWork) not yet done as the bar ends, the page stays, its bar full,
// until it is.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace app {

class LoadingBar;
class PageOpener;
class StartUpWork;

class StartLoadingPage final : public engine::Component {
public:
    engine::Ref<LoadingBar> _loadingBar;  // authored

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    engine::Task<> Begin();
    engine::Task<> OpenStartMenuPageWhenWorkIsDone();
    void OpenStartMenuPage();

    engine::Ref<PageOpener> _pageOpener;
    StartUpWork* _startUpWork = nullptr;  // optional
};

}  // namespace app
