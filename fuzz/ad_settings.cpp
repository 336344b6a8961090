// The ad settings files: the general file, each network's file and the page animation file. The
// first byte picks the file the rest of the input replaces; the others stay as bundled. Every
// failure is an ArgumentError naming the file.
#include <filesystem>

#include "FuzzSupport.h"
#include "ads/GeneralAdSettings.h"
#include "app/PositionAnimationParameters.h"
#include "engine/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const files[] = {"general_ads.json", "admob.json", "applovin.json", "unity_ads.json",
                                        "page_animation.json"};
    const auto settings = fuzz::ScratchFolder() / "settings";
    for (const char* name : files) fuzz::RestoreBundled(std::filesystem::path("settings") / name, settings / name);
    const char* fuzzed = files[data[0] % std::size(files)];
    fuzz::WriteBytes(settings / fuzzed, data + 1, size - 1);
    try {
        if (std::string_view(fuzzed) == "page_animation.json")
            (void)app::PositionAnimationParameters::Load(settings / fuzzed);
        else
            (void)ads::GeneralAdSettings::Load(settings / "general_ads.json");
    } catch (const engine::ArgumentError&) {
    }
    return 0;
}
