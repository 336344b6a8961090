/*
 * Hands out the current choice from CurrentAddonContainer, or throws with the caller's message,
 * and looks up an add-on's name by its key.
 */
#include "catalog/ChosenAddon.h"

#include "catalog/AddonLocalizationKeys.h"
#include "catalog/CurrentAddonContainer.h"
#include "engine/Errors.h"
#include "platform/Localization.h"

namespace catalog {

const AddonData& RequireChosenAddon(const std::string& message) {
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    if (!addon) throw engine::NullReferenceError(message);
    // The reference does not keep the add-on alive; a new choice or Reset may end it.
    return *addon;
}

std::string LocalizedAddonName(const platform::Localization& localization, const AddonData& addon) {
    return localization.GetString(AddonLocalizationKeys::AddonDataTable, AddonLocalizationKeys::NameEntry(addon.Key));
}

}  // namespace catalog
