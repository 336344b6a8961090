#include "catalog/PreInstallPage.h"

#include "app/PageOpener.h"
#include "catalog/ChosenAddon.h"
#include "engine/DiContainer.h"
#include "platform/Localization.h"

namespace catalog {

void PreInstallPage::Construct(engine::DiContainer& container) {
    _pageOpener = &container.Resolve<app::PageOpener>();
    _localization = &container.Resolve<platform::Localization>();
}

void PreInstallPage::Awake() {
    if (auto* button = _installButton.get()) button->AddClickHandler([this] { OpenInstallPage(); });
    SetupPage();
}

void PreInstallPage::SetupPage() {
    if (!_localization)
        throw engine::NullReferenceError("PreInstallPage was not injected: build the page through the DI container");
    const AddonData& addon = RequireChosenAddon("the pre-install page opened with no add-on chosen");
    if (auto* icon = _addonIcon.get()) icon->sprite = addon.Icon;
    for (auto& ref : _addonNameTexts)
        if (auto* text = ref.get()) SetLocalizedAddonName(*text);
}

void PreInstallPage::SetLocalizedAddonName(engine::ui::Text& text) {
    text.text = LocalizedAddonName(*_localization, RequireChosenAddon("the pre-install page lost its add-on"));
}

void PreInstallPage::OpenInstallPage() { _pageOpener->Open(app::Page::AddonInstaller); }

}  // namespace catalog
