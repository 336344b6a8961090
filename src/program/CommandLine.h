#pragma once
// The command line: the options of a run, read and checked before anything starts. A wrong option
// or value ends the program with kUsageStatus and one line "addon-catalog: <what is wrong>".
#include <optional>
#include <string>
#include <vector>

#include "engine/ScreenInfo.h"
#include "engine/render/WindowLayout.h"

namespace program {

// Usage errors: a wrong option or value. The status tells them from failures of a run (1).
inline constexpr int kUsageStatus = 2;

// The assets installed beside the program (bin/../share/addon-catalog/assets) when it was
// installed, else those of the source tree it was built from.
std::string DefaultAssets();

struct Options {
    bool headless = false;
    bool automation = false;
    bool show = false;  // with automation: the frames are drawn in a window as well
    std::string assets = DefaultAssets();
    std::optional<std::string> dataDir, configDir, locale, logFile, analyticsFile;
    bool offline = false;
    bool online = false;
    unsigned seed = 0;
    std::string scene = "catalog";
    std::string device = "phone";
    std::string window;
    int frames = 300;
    // The catalog origin to keep in sync with (else the one in assets/settings/catalog_origin.json)
    // and minisign public key files to trust beside the two in that file.
    std::optional<std::string> catalogUrl;
    std::vector<std::string> catalogKeys;
};

// "540x960", each side from 100 to 10000, and nothing else.
std::optional<engine::render::PixelSize> ParseWindowSize(const std::string& text);

// Reads the command line; nullopt with `exitCode` set when the program must stop (help, version,
// bad option).
std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode);

// The screen the app is laid out on: the device preset, or a plain window of the asked size.
// (The options were checked when they were read.)
engine::ScreenInfo ScreenFor(const Options& o);

}  // namespace program
