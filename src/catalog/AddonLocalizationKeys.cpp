/*
 * Builds string-table entry names by plain concatenation, so an empty key yields the bare suffix,
 * and wraps a display name as a single named argument.
 */
#include "catalog/AddonLocalizationKeys.h"

namespace catalog {

std::string AddonLocalizationKeys::NameEntry(std::string_view addonKey) {
    return std::string(addonKey) + std::string(Name);
}

std::string AddonLocalizationKeys::DescriptionEntry(std::string_view addonKey) {
    return std::string(addonKey) + std::string(Description);
}

platform::FormatArgs AddonLocalizationKeys::AddonNameArgs(std::string_view displayName) {
    return {{std::string(AddonNameArgument), std::string(displayName)}};
}

}  // namespace catalog
