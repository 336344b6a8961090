#include "program/CommandLine.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <regex>

#include "catalog/CatalogOriginSettings.h"
#include "content/DrivingScene.h"
#include "platform/DevicePresets.h"
#include "platform/Localization.h"

namespace program {

std::string DefaultAssets() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = exe.parent_path().parent_path() / "share" / "addon-catalog" / "assets";
        if (std::filesystem::is_directory(installed / "strings", ec)) return installed.string();
    }
    return ADDON_DEFAULT_ASSETS;
}

std::optional<engine::render::PixelSize> ParseWindowSize(const std::string& text) {
    static const std::regex kSize("([0-9]{3,5})x([0-9]{3,5})");
    std::smatch m;
    if (!std::regex_match(text, m, kSize)) return std::nullopt;
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w < 100 || h < 100 || w > 10000 || h > 10000) return std::nullopt;
    return engine::render::PixelSize{w, h};
}

std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"Add-on Catalog"};
    cli.add_flag("--headless", o.headless, "no window; a manual clock");
    cli.add_flag("--automation", o.automation, "JSON commands on stdin, answers on stdout");
    cli.add_flag("--show", o.show,
                 "with --automation: frames painted by a command are drawn in a window too, to time them there");
    cli.add_option("--assets", o.assets, "the asset folder");
    cli.add_option("--data-dir", o.dataDir, "the persistent data folder");
    cli.add_option("--config-dir", o.configDir, "the folder of the preference file");
    auto* offline = cli.add_flag("--offline", o.offline, "the network counts as unreachable");
    cli.add_flag("--online", o.online, "the network counts as reachable, whatever the machine says (for tests)")
        ->excludes(offline);
    cli.add_option("--seed", o.seed, "seed of all randomness");
    cli.add_option("--locale", o.locale, "language code");
    cli.add_option("--scene", o.scene, "catalog or driving");
    cli.add_option("--log", o.logFile, "also write the debug log to this file");
    cli.add_option("--analytics", o.analyticsFile, "where analytics events go");
    cli.add_option("--device", o.device, "screen preset, headless only: " + platform::DevicePresetNames());
    cli.add_option("--window", o.window, "window size WxH in pixels");
    cli.add_option("--frames", o.frames, "headless without automation: frames to run before exiting");
    cli.add_option("--catalog-url", o.catalogUrl, "keep the catalog in sync with this origin (http:// or https://)");
    cli.add_option("--catalog-key", o.catalogKeys, "a minisign public key file to trust for the origin (repeatable)");
    cli.set_version_flag("--version", std::string("addon-catalog ") + ADDON_VERSION);
    auto usage = [&exitCode](const std::string& why) {
        std::cerr << "addon-catalog: " << why << std::endl;
        exitCode = kUsageStatus;
        return std::nullopt;
    };
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with their own text and status 0.
        if (e.get_exit_code() == 0) {
            exitCode = cli.exit(e);
            return std::nullopt;
        }
        return usage(std::string(e.what()) + " (run with --help for the options)");
    }
    if (o.show && !o.automation) return usage("--show goes with --automation");
    if (o.automation) o.headless = true;
    if (!o.window.empty() && !ParseWindowSize(o.window))
        return usage("--window must look like 540x960 (100 to 10000 pixels each way), got '" + o.window + "'");
    if (!platform::FindDevicePreset(o.device))
        return usage("unknown device '" + o.device + "'; known: " + platform::DevicePresetNames());
    if (o.scene != "catalog" && o.scene != content::kDrivingSceneName)
        return usage("unknown scene '" + o.scene + "'; known: catalog, driving");
    if (o.frames < 1) return usage("--frames must be 1 or more, got " + std::to_string(o.frames));
    std::error_code error;
    if (!std::filesystem::is_directory(o.assets, error))
        return usage("the asset folder '" + o.assets + "' does not exist or is not a folder");
    if (o.locale) {
        std::vector<platform::LocaleInfo> locales;
        try {
            locales = platform::Localization::ReadLocaleList(std::filesystem::path(o.assets) / "strings");
        } catch (const std::exception& e) {
            return usage(e.what());
        }
        std::string codes;
        bool known = false;
        for (const auto& locale : locales) {
            codes += (codes.empty() ? "" : ", ") + locale.code;
            known = known || locale.code == *o.locale;
        }
        if (!known) return usage("unknown locale '" + *o.locale + "'; known: " + codes);
    }
    if (o.catalogUrl)
        if (auto problem = catalog::OriginUrlProblem(*o.catalogUrl))
            return usage("--catalog-url '" + *o.catalogUrl + "' " + *problem);
    for (const auto& key : o.catalogKeys) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(key, ec)) return usage("--catalog-key '" + key + "' is not a file");
    }
    return o;
}

engine::ScreenInfo ScreenFor(const Options& o) {
    if (const auto size = ParseWindowSize(o.window))
        return engine::PlainScreen(static_cast<float>(size->width), static_cast<float>(size->height));
    return platform::ScreenOf(*platform::FindDevicePreset(o.device));
}

}  // namespace program
