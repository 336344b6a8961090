/*
 * Fills the page from the chosen add-on on Awake and links the install button to a pop-up built
 * through the DI container. Construct has to run before Awake, since the name lookup throws
 * without its Localization. Widget references left unset are skipped.
 */
#include "catalog/AddonMoreInfoPage.h"

#include "catalog/ChosenAddon.h"
#include "engine/DiContainer.h"
#include "platform/Localization.h"

namespace catalog {

namespace {
constexpr const char* kNoAddon = "the more-info page opened with no add-on chosen";
}

void AddonMoreInfoPage::Construct(engine::DiContainer& container) {
    _diContainer = &container;
    _localization = &container.Resolve<platform::Localization>();
}

void AddonMoreInfoPage::Awake() {
    if (auto* button = _installButton.get()) button->AddClickHandler([this] { ShowContinueToInstallPopUp(); });
    SetupPage();
}

void AddonMoreInfoPage::SetupPage() {
    const AddonData& addon = RequireChosenAddon(kNoAddon);
    if (auto* icon = _addonIcon.get()) icon->sprite = addon.Icon;
    SetLocalizedAddonName();
    SetAddonSupportedVersionsText(addon.Versions);
}

void AddonMoreInfoPage::SetLocalizedAddonName() {
    if (!_localization)
        throw engine::NullReferenceError("AddonMoreInfoPage was not injected: build the page through the DI container");
    if (auto* text = _addonNameText.get())
        text->SetText(LocalizedAddonName(*_localization, RequireChosenAddon(kNoAddon)));
}

void AddonMoreInfoPage::SetAddonSupportedVersionsText(const std::string& versions) {
    auto* text = _supportedVersionsText.get();
    engine::SceneObject* block = text ? text->sceneObject().parent() : nullptr;
    const bool all = versions.empty();
    // The text's parent is switched, so everything else in the block goes with it. For "1.20" the
    // block shows and the all-versions object is off; for an empty string it is the reverse, and
    // the text keeps its previous content.
    if (block) block->SetActive(!all);
    if (text && !all) text->SetText(versions);
    if (auto* allVersions = _allVersionsText.get()) allVersions->SetActive(all);
}

void AddonMoreInfoPage::ShowContinueToInstallPopUp() {
    if (!_diContainer)
        throw engine::NullReferenceError("AddonMoreInfoPage was not injected: build the page through the DI container");
    _diContainer->Instantiate(_continueToInstallPopUpPrefab, sceneObject());
}

}  // namespace catalog
