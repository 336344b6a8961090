/*
 * Asks whether to install the chosen add-on and opens the installer page on a yes. Construct
 * resolves the services that the question and the button handler use, so it has to run before
 * Awake.
 */
#include "catalog/ContinueToInstallPopUp.h"

#include "app/PageOpener.h"
#include "catalog/ChosenAddon.h"
#include "engine/DiContainer.h"
#include "engine/Scene.h"
#include "platform/Localization.h"

namespace catalog {

void ContinueToInstallPopUp::Construct(engine::DiContainer& container) {
    _pageOpener = &container.Resolve<app::PageOpener>();
    _localization = &container.Resolve<platform::Localization>();
}

void ContinueToInstallPopUp::Awake() {
    if (auto* button = _confirmChoosenAddonButton.get()) button->AddClickHandler([this] { OpenInstallPage(); });
    SetContinueToInstallText();
}

void ContinueToInstallPopUp::SetContinueToInstallText() {
    const std::string question =
        QuestionAboutChosenAddon(_localization, AddonMoreInfoPage, DoYouWantInstall, "ContinueToInstallPopUp", "the continue-to-install pop-up");
    // The text reference may be unset; the question is then dropped, and the button wired in Awake
    // still works.
    if (auto* text = _continueToInstallText.get()) text->text = question;
}

void ContinueToInstallPopUp::OpenInstallPage() { ConfirmPopUp(*this, *_pageOpener, app::Page::AddonInstaller); }

}  // namespace catalog
