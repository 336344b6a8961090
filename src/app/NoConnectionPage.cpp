/*
 * Shows the loading bar in its error look and lets the reload button ask the navigator for the
 * loading page again.
 */
#include "app/NoConnectionPage.h"

#include "app/LoadingBar.h"
#include "app/PageOpener.h"
#include "engine/DiContainer.h"
#include "engine/ui/Button.h"

namespace app {

void NoConnectionPage::Construct(engine::DiContainer& container) { _pageOpener = &container.Resolve<PageOpener>(); }

void NoConnectionPage::Awake() {
    if (!_reloadButton || !_loadingBar)
        throw engine::NullReferenceError("NoConnectionPage on '" + sceneObject().name() +
                                         "' needs its reload button and LoadingBar");
    // The handler captures `this`, so the button must not fire after the page is destroyed.
    _reloadButton->AddClickHandler([this] { OpenStartLoading(); });
    _loadingBar->SetErrorState();
}

void NoConnectionPage::OpenStartLoading() { _pageOpener->OpenIfHasConnection(Page::StartLoading); }

}  // namespace app
