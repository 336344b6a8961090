#include "catalog/AddonDataView.h"

#include "catalog/ChosenAddon.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/InstalledAddons.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "platform/Localization.h"

namespace catalog {

void AddonDataView::Construct(engine::DiContainer& container) {
    _localization = &container.Resolve<platform::Localization>();
    if (container.HasBinding<InstalledAddons>()) _installedAddons = &container.Resolve<InstalledAddons>();
}

void AddonDataView::Initalize(std::shared_ptr<const AddonData> addonData, std::function<void()> onClick) {
    if (!addonData) throw engine::ArgumentError("AddonDataView.Initalize: no add-on given");
    if (!_localization)
        throw engine::NullReferenceError("AddonDataView on '" + sceneObject().name() +
                                         "' has no localization: instantiate the entry through the DI container");
    if (auto* text = _addonNameText.get()) text->SetText(LocalizedAddonName(*_localization, *addonData));
    if (auto* icon = _addonIcon.get()) icon->sprite = addonData->Icon;
    auto* installed = _installedAddons.get();
    const InstallState state = installed ? installed->StateOf(*addonData) : InstallState::NotInstalled;
    if (auto* badge = _installedBadge.get()) badge->SetActive(state == InstallState::Installed);
    if (auto* badge = _updateBadge.get()) badge->SetActive(state == InstallState::UpdateAvailable);
    addonData_ = std::move(addonData);
    onClick_ = std::move(onClick);
    if (auto* button = _openAddonInfoButton.get(); button && !handlerAdded_) {
        handlerAdded_ = true;
        // What the press chooses is read when it comes: the entry may show another add-on by then.
        button->AddClickHandler([this] {
            const std::shared_ptr<const AddonData> chosen = addonData_;
            const std::function<void()> onClick = onClick_;
            CurrentAddonContainer::SetCurrentAddon(chosen);
            if (onClick) onClick();
        });
    }
}

}  // namespace catalog
