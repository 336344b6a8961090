/*
 * Puts the installer page into its error look and lets retry open the page again through the
 * opener taken in Construct.
 */
#include "loading/AddonInstallerErrorState.h"

#include "app/LoadingBar.h"
#include "app/PageOpener.h"
#include "engine/DiContainer.h"
#include "engine/ui/Button.h"

namespace loading {

void AddonInstallerErrorState::Construct(engine::DiContainer& container) {
    _pageOpener = &container.Resolve<app::PageOpener>();
}

void AddonInstallerErrorState::SetState() {
    // Checked before anything changes, so a throw leaves the look untouched; the other two objects
    // are optional.
    if (!_retryButton || !_loadingBar)
        throw engine::NullReferenceError("AddonInstallerErrorState on '" + sceneObject().name() +
                                         "' needs its retry button and LoadingBar");
    _loadingBar->SetErrorState();
    if (auto* text = _errorText.get()) text->SetActive(true);
    _retryButton->sceneObject().SetActive(true);
    if (auto* button = _noConnectionButton.get()) button->SetActive(true);
    // Captures the weak reference, not this: a click with no opener left does nothing.
    _retryButton->AddClickHandler([opener = _pageOpener] {
        if (auto* o = opener.get()) o->Open(app::Page::AddonInstaller);
    });
}

}  // namespace loading
