#pragma once
// The screens that `--device NAME` can simulate.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/ScreenInfo.h"

namespace platform {

struct DevicePreset {
    std::string_view name;
    int width;
    int height;
    engine::Rect safeArea;  // y from the bottom of the screen
    float dpi;
};

// "phone" (the default), "notch", "tablet", "small".
std::optional<DevicePreset> FindDevicePreset(std::string_view name);
// "phone, notch, tablet, small", for the text of a bad `--device`.
std::string DevicePresetNames();
// The preset as the screen the app is laid out on.
engine::ScreenInfo ScreenOf(const DevicePreset& preset);

}  // namespace platform
