#pragma once
#include <string>

namespace platform::android {

// The desktop's stand-in for the app's activity: there is one window, so it only has a name.
struct DesktopActivity {
    std::string name;
};

}  // namespace platform::android
