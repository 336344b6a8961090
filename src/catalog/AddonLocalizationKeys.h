#pragma once
// Where the catalog's texts live in the string tables. Names and descriptions are not in the
// add-on files: they are entries of "AddonDataTable" keyed by the add-on's Key with a suffix
// appended without a separator (bus -> busName, busDescription). The two pop-up questions are
// formatted texts with the placeholder {addonName}.
#include <string>
#include <string_view>

#include "platform/Localization.h"

namespace catalog {

struct AddonLocalizationKeys {
    static constexpr std::string_view Name = "Name";
    static constexpr std::string_view Description = "Description";
    static constexpr std::string_view AddonDataTable = "AddonDataTable";
    static constexpr std::string_view ChoosenAddonPopUp = "ChoosenAddonPopUp";
    static constexpr std::string_view ChoosenAddon = "ChoosenAddon";
    static constexpr std::string_view AddonMoreInfoPage = "AddonMoreInfoPage";
    static constexpr std::string_view DoYouWantInstall = "DoYouWantInstall";
    // The placeholder the two pop-up questions take the add-on's display name in.
    static constexpr std::string_view AddonNameArgument = "addonName";

    static std::string NameEntry(std::string_view addonKey);
    static std::string DescriptionEntry(std::string_view addonKey);
    // {"addonName" -> displayName}, the argument of both pop-up questions.
    static platform::FormatArgs AddonNameArgs(std::string_view displayName);
};

}  // namespace catalog
