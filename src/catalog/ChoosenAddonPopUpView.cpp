#include "catalog/ChoosenAddonPopUpView.h"

#include "app/PageOpener.h"
#include "catalog/CatalogAds.h"
#include "catalog/ChosenAddon.h"
#include "engine/DiContainer.h"
#include "engine/Scene.h"
#include "platform/Localization.h"

namespace catalog {

void ChoosenAddonPopUpView::Construct(engine::DiContainer& container) {
    _pageOpener = &container.Resolve<app::PageOpener>();
    _localization = &container.Resolve<platform::Localization>();
}

void ChoosenAddonPopUpView::Awake() {
    if (auto* button = _confirmChoosenAddonButton.get()) button->AddClickHandler([this] { OpenAddonMoreInfoPage(); });
    SetChoosenAddonText();
}

void ChoosenAddonPopUpView::SetChoosenAddonText() {
    if (!_localization)
        throw engine::NullReferenceError(
            "ChoosenAddonPopUpView was not injected: build the pop-up through the DI container");
    const auto& addon = RequireChosenAddon("the chosen-add-on pop-up opened with no add-on chosen");
    const std::string name = LocalizedAddonName(*_localization, addon);
    if (auto* text = _choosenAddonText.get())
        text->text =
            _localization->GetString(ChoosenAddonPopUp, ChoosenAddon, AddonLocalizationKeys::AddonNameArgs(name));
}

void ChoosenAddonPopUpView::OpenAddonMoreInfoPage() {
    CatalogAds::ShowBanner();
    CatalogAds::RequestInterstitial();
    _pageOpener->Open(app::Page::AddonInfo);
    scene().Destroy(sceneObject());
}

}  // namespace catalog
