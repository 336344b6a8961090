#include "loading/AddonInstallerErrorState.h"

#include "app/LoadingBar.h"
#include "app/PageOpener.h"
#include "engine/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"

namespace loading {

void AddonInstallerErrorState::Construct(engine::DiContainer& container) {
    _pageOpener = &container.Resolve<app::PageOpener>();
    if (container.HasBinding<platform::Localization>()) _localization = &container.Resolve<platform::Localization>();
}

void AddonInstallerErrorState::SetState() {
    ShowErrorAndArmRetry();
    if (auto* icon = _errorIcon.get()) icon->SetActive(true);
    if (auto* button = _noConnectionButton.get()) button->SetActive(true);
}

void AddonInstallerErrorState::SetFailedState(std::string_view noticeKey) {
    ShowErrorAndArmRetry();
    if (auto* icon = _errorIcon.get()) icon->SetActive(false);
    if (auto* button = _noConnectionButton.get()) button->SetActive(false);
    auto* text = _errorText.get();
    if (auto* t = text ? text->GetComponent<engine::ui::Text>() : nullptr)
        t->SetText(_localization ? _localization->GetString("Toast", noticeKey) : std::string(noticeKey));
}

void AddonInstallerErrorState::ShowErrorAndArmRetry() {
    if (!_retryButton || !_loadingBar)
        throw engine::NullReferenceError("AddonInstallerErrorState on '" + sceneObject().name() +
                                         "' needs its retry button and LoadingBar");
    _loadingBar->SetErrorState();
    if (auto* text = _errorText.get()) text->SetActive(true);
    _retryButton->sceneObject().SetActive(true);
    _retryButton->AddClickHandler([opener = _pageOpener] {
        if (auto* o = opener.get()) o->Open(app::Page::AddonInstaller);
    });
}

}  // namespace loading
