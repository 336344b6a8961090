// The program: command line, composition of the real services, and the frame loop (a window, or
// headless with a manual clock and optionally the automation interface on stdin/stdout).
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/Automation.h"
#include "app/PageOpener.h"
#include "catalog/CatalogLoader.h"
#include "content/AppScene.h"
#include "content/PopUps.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/WindowBackend.h"
#include "engine/ui/FontMeasurer.h"
#include "engine/ui/Text.h"
#include "platform/AppControl.h"
#include "platform/AppFolders.h"
#include "platform/Clipboard.h"
#include "platform/DebugLog.h"
#include "platform/DesktopLinkOpener.h"
#include "platform/DevicePresets.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/JsonPreferenceStore.h"
#include "platform/Localization.h"
#include "platform/ShareSheet.h"
#include "platform/StoreSettings.h"
#include "platform/SystemReachability.h"
#include "platform/android/ClassRegistry.h"
#include "platform/android/DesktopBridge.h"
#include "platform/android/PosixSpawnLauncher.h"
#include "platform/sim/AdSimulation.h"
#include "platform/sim/AdsCommand.h"

namespace {

struct Options {
    bool headless = false;
    bool automation = false;
    std::string assets = ADDON_DEFAULT_ASSETS;
    std::optional<std::string> dataDir, configDir, locale, logFile, analyticsFile;
    bool offline = false;
    unsigned seed = 0;
    std::string scene = "catalog";
    std::string device = "phone";
    std::string window;
    int frames = 300;
};

engine::ScreenInfo ScreenOf(const platform::DevicePreset& d) {
    return {static_cast<float>(d.width),
            static_cast<float>(d.height),
            d.safeArea.x,
            d.safeArea.y,
            d.safeArea.width,
            d.safeArea.height};
}

std::string CurrentPage(engine::FrameLoop& loop) {
    auto* opener = loop.scene().FindComponent<app::PageOpener>(engine::IncludeInactive::Yes);
    return opener ? std::string(app::PageName(opener->currentPage())) : std::string();
}

int RunWindow(engine::FrameLoop& loop, engine::render::WindowBackend& window, const engine::SystemClock& clock,
              platform::sim::AdSimulation& ads) {
    while (!loop.quitRequested()) {
        const double frameStart = clock.Now();
        for (const auto& e : window.PollEvents()) {
            using K = engine::render::PlatformEvent::Kind;
            switch (e.kind) {
                case K::Quit:
                    loop.RequestQuit();
                    break;
                case K::PointerDown:
                    loop.input().QueuePointer({engine::PointerEvent::Kind::Down, {e.x, e.y}});
                    break;
                case K::PointerMove:
                    loop.input().QueuePointer({engine::PointerEvent::Kind::Move, {e.x, e.y}});
                    break;
                case K::PointerUp:
                    loop.input().QueuePointer({engine::PointerEvent::Kind::Up, {e.x, e.y}});
                    break;
                case K::KeyDown:
                    loop.input().QueueKeyDown(e.key);
                    loop.input().SetKeyHeld(e.key, true);
                    break;
                case K::KeyUp:
                    loop.input().SetKeyHeld(e.key, false);
                    break;
                case K::Resized: {
                    auto s = loop.screen();
                    const float sx = static_cast<float>(e.width) / s.width,
                                sy = static_cast<float>(e.height) / s.height;
                    loop.SetScreen({static_cast<float>(e.width), static_cast<float>(e.height), s.safeX * sx,
                                    s.safeY * sy, s.safeWidth * sx, s.safeHeight * sy});
                    break;
                }
                // The ad network's app-state notifier hears the window's focus. A notice that does
                // not change the state (the first focus of a new window) is refused; that is fine.
                case K::FocusLost:
                case K::FocusGained:
                    try {
                        if (e.kind == K::FocusLost)
                            ads.SendToBackground();
                        else
                            ads.ReturnToForeground();
                    } catch (const engine::EngineError&) {
                    }
                    break;
            }
        }
        loop.RunFrame();
        window.Render(loop.Paint());
        const int fps = loop.time().targetFrameRate;
        if (fps > 0) {
            const double wait = 1.0 / fps - (clock.Now() - frameStart);
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    return 0;
}

// Reads the command line; nullopt with `exitCode` set when the program must stop (help, bad option).
std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"Add-on Catalog"};
    cli.add_flag("--headless", o.headless, "no window; a manual clock");
    cli.add_flag("--automation", o.automation, "JSON commands on stdin, answers on stdout");
    cli.add_option("--assets", o.assets, "the asset folder");
    cli.add_option("--data-dir", o.dataDir, "the persistent data folder");
    cli.add_option("--config-dir", o.configDir, "the folder of the preference file");
    cli.add_flag("--offline", o.offline, "the network counts as unreachable");
    cli.add_option("--seed", o.seed, "seed of all randomness");
    cli.add_option("--locale", o.locale, "language code");
    cli.add_option("--scene", o.scene, "catalog or driving");
    cli.add_option("--log", o.logFile, "also write the debug log to this file");
    cli.add_option("--analytics", o.analyticsFile, "where analytics events go");
    cli.add_option("--device", o.device, "screen preset: " + platform::DevicePresetNames());
    cli.add_option("--window", o.window, "window size WxH in pixels");
    cli.add_option("--frames", o.frames, "headless without automation: frames to run before exiting");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    if (o.automation) o.headless = true;
    return o;
}

// The screen the app is laid out on: the device preset, or a plain window of the asked size.
engine::ScreenInfo ScreenFor(const Options& o) {
    auto device = platform::FindDevicePreset(o.device);
    if (!device)
        throw engine::ArgumentError("unknown device '" + o.device + "'; known: " + platform::DevicePresetNames());
    if (o.window.empty()) return ScreenOf(*device);
    int w = 0, h = 0;
    char x = 0;
    std::istringstream in(o.window);
    if (!(in >> w >> x >> h) || x != 'x' || w < 100 || h < 100 || w > 10000 || h > 10000)
        throw engine::ArgumentError("--window must look like 540x960 (100 to 10000 pixels each way)");
    return {static_cast<float>(w), static_cast<float>(h), 0, 0, static_cast<float>(w), static_cast<float>(h)};
}

// The real platform services, built in dependency order and living as long as the program.
struct Services {
    Services(const Options& o, platform::DebugLog& log)
        : folders(o.assets, o.dataDir, o.configDir),
          analytics(o.analyticsFile ? std::filesystem::path(*o.analyticsFile) : folders.dataDir() / "analytics.jsonl"),
          preferences(folders.configDir() / "preferences.json", log),
          localization(folders.assetDir() / "strings", log, o.locale),
          store(platform::StoreSettings::Load(folders.assetDir() / "settings" / "store.json")),
          random(o.seed),
          adSimulation(
              platform::sim::AdSimulationSettings::Load(folders.assetDir() / "settings" / "ad_simulation.json"),
              o.seed) {
        if (o.offline) reachability.SetOverride(false);
        localization.KeepSelectionIn(preferences);
        localization.Load();
    }

    platform::AppFolders folders;
    platform::JsonLinesAnalytics analytics;
    platform::JsonPreferenceStore preferences;
    platform::SystemReachability reachability;
    platform::Localization localization;
    platform::StoreSettings store;
    std::mt19937 random;
    platform::sim::AdSimulation adSimulation;
};

// The services of the app's shell: click sounds, links, the share sheet and quitting. Headless
// runs play nothing and open nothing; what would have been heard or opened is kept for the
// automation interface.
struct ShellServices {
    ShellServices(bool headless, engine::FrameLoop& loop, platform::Localization& localization, platform::DebugLog& log)
        : audio(headless ? std::make_unique<engine::audio::NullAudioBackend>() : engine::audio::OpenAudioBackend(log)),
          // The handler is never waited for: the frame loop does not stand still for a browser.
          links(headless ? nullptr
                         : std::make_shared<platform::android::PosixSpawnLauncher>(std::chrono::milliseconds(0)),
                log),
          shareSheet(
              clipboard,
              [&localization](const std::string& text) { return content::ShareSheetTemplate(localization, text); }),
          app([&loop] { loop.RequestQuit(); }) {}

    std::unique_ptr<engine::audio::AudioBackend> audio;
    platform::DesktopLinkOpener links;
    platform::Clipboard clipboard;
    platform::ShareSheet shareSheet;
    platform::AppControl app;
};

// What the shell's platform services were asked for: sounds, links, shares and quitting.
nlohmann::json ShellState(const ShellServices& shell, const platform::Localization& localization) {
    nlohmann::json sounds = nlohmann::json::array();
    for (const auto& play : shell.audio->Plays()) sounds.push_back(play.clip);
    return {{"ok", true},
            {"sounds", sounds},
            {"links", shell.links.opened()},
            {"shared", shell.shareSheet.shared()},
            {"clipboard", shell.clipboard.text()},
            {"quit", shell.app.quitRequested()},
            {"locale", localization.SelectedLocale().code}};
}

// A window when one can be shown and was asked for; otherwise the headless renderer (and
// `o.headless` turns true).
std::unique_ptr<engine::render::RenderBackend> MakeRenderer(Options& o, const engine::ScreenInfo& screen,
                                                            platform::DebugLog& log) {
    const int w = static_cast<int>(screen.width), h = static_cast<int>(screen.height);
    if (!o.headless) {
        try {
            return std::make_unique<engine::render::WindowBackend>("Add-on Catalog", w, h);
        } catch (const engine::NotSupportedError& e) {
            log.Info(std::string("no window can be shown, running headless: ") + e.what());
            o.headless = true;
        }
    }
    return std::make_unique<engine::render::HeadlessBackend>(w, h);
}

// Texts are laid out in canvas units; the fonts measure in screen pixels.
void UseFontsForTextLayout(engine::render::Fonts& fonts, const engine::ScreenInfo& screen) {
    engine::ui::SetTextMeasurer(engine::ui::MeasureWithFonts(fonts, screen.width / 1080.0f));
}

// Headless without automation: runs a fixed number of frames and prints where the app ended up.
int RunHeadless(engine::FrameLoop& loop, engine::ManualClock& clock, int frames) {
    for (int i = 0; i < frames && !loop.quitRequested(); ++i) {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
    std::cout << "{\"page\":\"" << CurrentPage(loop) << "\",\"frames\":" << frames << "}" << std::endl;
    return 0;
}

// Headless with the automation interface: one command per stdin line, one answer per stdout line.
int RunAutomation(engine::FrameLoop& loop, engine::ManualClock& clock, engine::render::RenderBackend& renderer,
                  Services& services, ShellServices& shell) {
    app::Automation automation(
        loop, clock, renderer,
        {[&] { return CurrentPage(loop); }, [&](bool r) { services.reachability.SetOverride(r); }});
    automation.Register("ads", [&](const nlohmann::json& cmd, nlohmann::json& answer) {
        answer = platform::sim::HandleAdsCommand(services.adSimulation, cmd);
    });
    automation.Register("shell", [&](const nlohmann::json&, nlohmann::json& answer) {
        answer = ShellState(shell, services.localization);
    });
    std::string line;
    // The app may quit itself (its exit button): the run ends after that command's answer.
    while (!automation.quitRequested() && !loop.quitRequested() && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << automation.Handle(line) << std::endl;
    }
    return 0;
}

int Run(Options o) {
    platform::DebugLog log(o.logFile ? std::optional<std::filesystem::path>(*o.logFile) : std::nullopt);
    const engine::ScreenInfo screen = ScreenFor(o);
    Services services(o, log);

    engine::SystemClock systemClock;
    engine::ManualClock manualClock;
    const engine::Clock& clock = o.headless ? static_cast<const engine::Clock&>(manualClock) : systemClock;
    engine::FrameLoop loop(clock, log);
    loop.SetScreen(screen);

    auto renderer = MakeRenderer(o, screen, log);
    UseFontsForTextLayout(renderer->fonts(), screen);

    ShellServices shell(o.headless, loop, services.localization, log);
    catalog::AddonDataList addons = catalog::CatalogLoader(services.folders.assetDir(), log).Load();
    platform::android::RegisterDesktopClasses(platform::android::ClassRegistry::Shared());
    content::AppServices appServices{services.localization,
                                     services.preferences,
                                     services.reachability,
                                     services.analytics,
                                     log,
                                     services.folders,
                                     addons,
                                     services.random,
                                     services.adSimulation,
                                     *shell.audio,
                                     shell.links,
                                     shell.shareSheet,
                                     shell.app,
                                     services.store};
    loop.RegisterScene(
        "catalog", [&](engine::Scene& s, engine::DiContainer& di) { content::ComposeAppScene(s, di, appServices); });
    if (o.scene != "catalog") throw engine::ArgumentError("unknown scene '" + o.scene + "'; known: catalog");
    loop.LoadScene(o.scene);

    if (!o.headless)
        return RunWindow(loop, dynamic_cast<engine::render::WindowBackend&>(*renderer), systemClock,
                         services.adSimulation);
    if (!o.automation) return RunHeadless(loop, manualClock, o.frames);
    return RunAutomation(loop, manualClock, *renderer, services, shell);
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    try {
        return Run(std::move(*options));
    } catch (const std::exception& e) {
        std::cerr << "addon-catalog: " << e.what() << std::endl;
        return 1;
    }
}
