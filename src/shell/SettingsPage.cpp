/*
 * Connects the page's two buttons: one creates the language pop-up, the other hands over to the
 * page opener. Construct supplies what both handlers use, so it has to run before a press.
 */
#include "shell/SettingsPage.h"

#include "app/PageOpener.h"
#include "engine/DiContainer.h"

namespace shell {

void SettingsPage::Construct(engine::DiContainer& container) {
    _diContainer = &container;
    _pageOpener = &container.Resolve<app::PageOpener>();
}

void SettingsPage::Awake() {
    if (auto* button = _selectLanguageButton.get()) button->AddClickHandler([this] { ShowSelectLanguagePopUp(); });
    if (auto* button = _returnButton.get()) button->AddClickHandler([this] { ReturnToPreviousPage(); });
}

void SettingsPage::ShowSelectLanguagePopUp() {
    if (!_diContainer)
        throw engine::NullReferenceError("SettingsPage was not injected: build the page through the DI container");
    // Goes through the container because the pop-up's LocaleScroll throws on Awake if it was not
    // injected.
    _diContainer->Instantiate(_selectLanguagePopUpPrefab, sceneObject());
}

void SettingsPage::ReturnToPreviousPage() { _pageOpener->ReturnToLastPageFromSettings(); }

}  // namespace shell
