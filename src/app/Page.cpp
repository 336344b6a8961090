/*
 * Turns a page value into text by using its number as an index, so the table must keep the order
 * of the enumeration.
 */
#include "app/Page.h"

#include <array>
#include <string>

namespace app {

std::string_view PageName(Page page) {
    static constexpr std::array<std::string_view, 11> kNames{"Null",          "StartLoading", "StartMenu", "Addons",
                                                             "AddonInfo",     "AddonMoreInfo", "AddonInstaller",
                                                             "Settings",      "Politics",      "Instruction",
                                                             "NoConnection"};
    const auto i = static_cast<std::int32_t>(page);
    if (i >= 0 && i < static_cast<std::int32_t>(kNames.size())) return kNames[static_cast<std::size_t>(i)];
    // The returned view points into this per-thread string: 42 gives "42", valid until the same
    // thread asks for another unknown number.
    thread_local std::string number;
    number = std::to_string(i);
    return number;
}

}  // namespace app
