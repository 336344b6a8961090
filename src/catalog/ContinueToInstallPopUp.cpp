#include "catalog/ContinueToInstallPopUp.h"

#include "app/PageOpener.h"
#include "catalog/CatalogAds.h"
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
    if (!_localization)
        throw engine::NullReferenceError(
            "ContinueToInstallPopUp was not injected: build the pop-up through the DI container");
    const auto& addon = RequireChosenAddon("the continue-to-install pop-up opened with no add-on chosen");
    const std::string name = LocalizedAddonName(*_localization, addon);
    if (auto* text = _continueToInstallText.get())
        text->text =
            _localization->GetString(AddonMoreInfoPage, DoYouWantInstall, AddonLocalizationKeys::AddonNameArgs(name));
}

void ContinueToInstallPopUp::OpenInstallPage() {
    CatalogAds::ShowBanner();
    CatalogAds::RequestInterstitial();
    _pageOpener->Open(app::Page::AddonInstaller);
    scene().Destroy(sceneObject());
}

}  // namespace catalog
