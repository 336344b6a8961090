#include "catalog/AddonRemoveButton.h"

#include "ads/AdsController.h"
#include "app/Toast.h"
#include "catalog/AddonLocalizationKeys.h"
#include "catalog/ChosenAddon.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/InstalledAddons.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/Scene.h"
#include "platform/Localization.h"

namespace catalog {

void AddonRemoveButton::Construct(engine::DiContainer& container) {
    _diContainer = &container;
    if (container.HasBinding<InstalledAddons>()) _installedAddons = &container.Resolve<InstalledAddons>();
}

void AddonRemoveButton::Start() {
    if (auto* button = _removeButton.get()) button->AddClickHandler([this] { ShowRemovePopUp(); });
    Refresh();
}

void AddonRemoveButton::Refresh() {
    auto* button = _removeButton.get();
    if (!button) return;
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    auto* installed = _installedAddons.get();
    button->sceneObject().SetActive(addon && installed && installed->StateOf(*addon) != InstallState::NotInstalled);
}

void AddonRemoveButton::ShowRemovePopUp() {
    if (popUp_) return;
    auto* parent = _popUpParent.get();
    if (!parent || !_diContainer)
        throw engine::NullReferenceError("AddonRemoveButton on '" + sceneObject().name() +
                                         "' has no pop-up parent or was not made through the DI container");
    auto& popUp = _diContainer->Instantiate(_removePopUpPrefab, *parent);
    popUp_ = &popUp;
    if (auto* view = popUp.GetComponent<RemoveAddonPopUp>())
        view->onRemoved = [self = engine::Ref<AddonRemoveButton>(this)] {
            if (auto* b = self.get()) b->Refresh();
        };
}

void RemoveAddonPopUp::Construct(engine::DiContainer& container) {
    _localization = &container.Resolve<platform::Localization>();
    if (container.HasBinding<InstalledAddons>()) _installedAddons = &container.Resolve<InstalledAddons>();
    if (container.HasBinding<app::Toast>()) _toast = &container.Resolve<app::Toast>();
}

void RemoveAddonPopUp::Awake() {
    if (auto* button = _removeConfirmButton.get()) button->AddClickHandler([this] { Remove(); });
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    if (auto* text = _questionText.get(); text && addon && _localization)
        text->SetText(_localization->GetString(
            "UI", "RemoveQuestion", AddonLocalizationKeys::AddonNameArgs(LocalizedAddonName(*_localization, *addon))));
}

void RemoveAddonPopUp::Remove() {
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    auto* installed = _installedAddons.get();
    if (addon && installed) {
        try {
            installed->Remove(*addon);
        } catch (const std::exception& e) {
            // The user can free the file (its permissions, a read-only disk) and try again.
            if (auto* toast = _toast.get()) toast->Show("RemoveFailed", {{"reason", e.what()}});
            scene().log().Error(std::string("the add-on could not be removed: ") + e.what());
        }
    }
    if (onRemoved) onRemoved();
    // As the other pop-ups end on their confirm: the banner comes back and the pop-up goes.
    if (auto* ads = ads::AdsController::Instance()) ads->ShowBanner();
    scene().Destroy(sceneObject());
}

}  // namespace catalog
