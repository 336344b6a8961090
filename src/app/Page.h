#pragma once
// The pages of the app. The numbers are fixed: templates and buttons store these values.
#include <cstdint>
#include <string_view>

namespace app {

enum class Page : std::int32_t {
    Null = 0,
    StartLoading = 1,
    StartMenu = 2,
    Addons = 3,
    AddonInfo = 4,
    AddonMoreInfo = 5,
    AddonInstaller = 6,
    Settings = 7,
    Politics = 8,
    Instruction = 9,
    NoConnection = 10,
};

// The enumeration name, e.g. "Settings"; a value outside the table gives its number.
std::string_view PageName(Page page);

}  // namespace app
