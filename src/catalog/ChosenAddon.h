#pragma once
// The chosen add-on as the pages after the list need it: present, or a failure that names why.
#include <string>

#include "catalog/AddonData.h"

namespace platform {
class Localization;
}

namespace catalog {

// The chosen add-on; NullReferenceError with `message` when none has been chosen.
const AddonData& RequireChosenAddon(const std::string& message);
// The add-on's display name in the selected locale.
std::string LocalizedAddonName(const platform::Localization& localization, const AddonData& addon);

}  // namespace catalog
