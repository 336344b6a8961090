#include "platform/DevicePresets.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<DevicePreset, 4> kPresets{{
    {"phone", 1080, 1920, {0, 0, 1080, 1920}, 420},
    // A 90 px status bar with the notch at the top and a 60 px gesture bar at the bottom.
    {"notch", 1080, 2340, {0, 60, 1080, 2190}, 400},
    {"tablet", 1536, 2048, {0, 0, 1536, 2048}, 264},
    {"small", 720, 1280, {0, 0, 720, 1280}, 320},
}};

}  // namespace

std::optional<DevicePreset> FindDevicePreset(std::string_view name) {
    for (const auto& preset : kPresets) {
        if (preset.name == name) return preset;
    }
    return std::nullopt;
}

std::string DevicePresetNames() {
    std::string names;
    for (const auto& preset : kPresets) {
        if (!names.empty()) names += ", ";
        names += preset.name;
    }
    return names;
}

engine::ScreenInfo ScreenOf(const DevicePreset& d) {
    return {static_cast<float>(d.width),
            static_cast<float>(d.height),
            d.safeArea.x,
            d.safeArea.y,
            d.safeArea.width,
            d.safeArea.height};
}

}  // namespace platform
