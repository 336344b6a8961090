#pragma once
// The chosen add-on as the pages after the list need it: present, or a failure that names why.
#include <memory>
#include <string>

#include "catalog/AddonData.h"

#include <string_view>

#include "app/Page.h"

namespace app {
class PageOpener;
}
namespace engine {
class Component;
}
namespace platform {
class Localization;
}

namespace catalog {

// The chosen add-on; NullReferenceError with `message` when none has been chosen.
const AddonData& RequireChosenAddon(const std::string& message);
// The add-on's display name in the selected locale.
std::string LocalizedAddonName(const platform::Localization& localization, const AddonData& addon);
// A pop-up's question about the chosen add-on: entry `entry` of `table` with its name in place of
// {addonName}. Failures name the pop-up's class (`localization` null: it was not built through the
// DI container) or, with no add-on chosen, its description ("the chosen-add-on pop-up").
std::string QuestionAboutChosenAddon(const platform::Localization* localization, std::string_view table,
                                     std::string_view entry, const std::string& className,
                                     const std::string& description);
// What confirming a pop-up of the detail road does: show the banner, ask for an interstitial,
// open `page`, and remove the pop-up.
void ConfirmPopUp(engine::Component& popUp, app::PageOpener& pageOpener, app::Page page);

}  // namespace catalog
