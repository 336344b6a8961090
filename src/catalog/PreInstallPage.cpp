/*
 * Fills the page from one add-on, looking its localized name up once for all the name texts; unset
 * references are skipped.
 */
#include "catalog/PreInstallPage.h"

#include "catalog/ChosenAddon.h"

namespace catalog {

void PreInstallPage::Show(const AddonData& addon, const platform::Localization& localization) {
    if (auto* icon = _addonIcon.get()) icon->sprite = addon.Icon;
    const std::string name = LocalizedAddonName(localization, addon);
    for (auto& ref : _addonNameTexts)
        if (auto* text = ref.get()) text->SetText(name);
}

}  // namespace catalog
