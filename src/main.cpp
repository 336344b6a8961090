// The program: command line, composition of the real services, and the frame loop (a window, or
// headless with a manual clock and optionally the automation interface on stdin/stdout).
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>

#include "app/Automation.h"
#include "app/PageOpener.h"
#include "catalog/CatalogReading.h"
#include "content/AppScene.h"
#include "content/DrivingScene.h"
#include "content/PopUps.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Texture.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/WindowBackend.h"
#include "engine/render/WindowLayout.h"
#include "engine/ui/FontMeasurer.h"
#include "engine/ui/Text.h"
#include "platform/AppControl.h"
#include "platform/AppFolders.h"
#include "platform/Clipboard.h"
#include "platform/DebugLog.h"
#include "platform/DesktopLinkOpener.h"
#include "platform/DevicePresets.h"
#include "platform/FatalErrorBox.h"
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

// Usage errors: a wrong option or value. The status tells them from failures of a run (1).
constexpr int kUsageStatus = 2;

// The assets installed beside the program (bin/../share/addon-catalog/assets) when it was
// installed, else those of the source tree it was built from.
std::string DefaultAssets() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = exe.parent_path().parent_path() / "share" / "addon-catalog" / "assets";
        if (std::filesystem::is_directory(installed / "strings", ec)) return installed.string();
    }
    return ADDON_DEFAULT_ASSETS;
}

struct Options {
    bool headless = false;
    bool automation = false;
    bool show = false;  // with automation: the frames are drawn in a window as well
    std::string assets = DefaultAssets();
    std::optional<std::string> dataDir, configDir, locale, logFile, analyticsFile;
    bool offline = false;
    unsigned seed = 0;
    std::string scene = "catalog";
    std::string device = "phone";
    std::string window;
    int frames = 300;
};

// "540x960", each side from 100 to 10000, and nothing else.
std::optional<engine::render::PixelSize> ParseWindowSize(const std::string& text) {
    static const std::regex kSize("([0-9]{3,5})x([0-9]{3,5})");
    std::smatch m;
    if (!std::regex_match(text, m, kSize)) return std::nullopt;
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w < 100 || h < 100 || w > 10000 || h > 10000) return std::nullopt;
    return engine::render::PixelSize{w, h};
}

// The window's picture; a missing or broken one leaves the window manager's default.
void SetWindowIcon(engine::render::WindowBackend& window, const std::filesystem::path& assets, engine::Logger& log) {
    const auto file = assets / "images" / "app_icon.png";
    try {
        window.SetIcon(*engine::Texture::Load(file));
    } catch (const std::exception& e) {
        log.Info(std::string("the window has no icon: ") + e.what());
    }
}

std::string CurrentPage(engine::FrameLoop& loop) {
    auto* opener = loop.scene().FindComponent<app::PageOpener>(engine::IncludeInactive::Yes);
    return opener ? std::string(app::PageName(opener->currentPage())) : std::string();
}

int RunWindow(engine::FrameLoop& loop, engine::render::WindowBackend& window, const engine::SystemClock& clock,
              platform::sim::AdSimulation& ads) {
    std::optional<engine::Vec2> lastPointer;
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
                case K::Wheel:
                    loop.input().QueuePointer({engine::PointerEvent::Kind::Wheel, {e.x, e.y}, e.notches});
                    break;
                case K::PointerMove:
                    loop.input().QueuePointer({engine::PointerEvent::Kind::Move, {e.x, e.y}});
                    // The driving scene's "Mouse X" / "Mouse Y" are the motion between moves.
                    if (lastPointer) loop.input().QueueMouseMotion(engine::Vec2{e.x, e.y} - *lastPointer);
                    lastPointer = engine::Vec2{e.x, e.y};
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
                case K::Resized:
                    loop.SetScreen(
                        engine::Resized(loop.screen(), static_cast<float>(e.width), static_cast<float>(e.height)));
                    // Texts are measured at the pixel size they are now drawn at.
                    engine::ui::SetTextMeasurer(
                        engine::ui::MeasureWithFonts(window.fonts(), loop.screen().width / 1080.0f));
                    break;
                // The ad network's app-state notifier hears the window go away (minimized, hidden)
                // and come back. A notice that does not change the state (the first showing of a new
                // window) is refused; that is fine.
                case K::Background:
                case K::Foreground:
                    try {
                        if (e.kind == K::Background)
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
    cli.add_flag("--show", o.show,
                 "with --automation: frames painted by a command are drawn in a window too, to time them there");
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
    return o;
}

// The screen the app is laid out on: the device preset, or a plain window of the asked size.
// (The options were checked when they were read.)
engine::ScreenInfo ScreenFor(const Options& o) {
    if (const auto size = ParseWindowSize(o.window))
        return engine::PlainScreen(static_cast<float>(size->width), static_cast<float>(size->height));
    return platform::ScreenOf(*platform::FindDevicePreset(o.device));
}

// The real platform services, built in dependency order and living as long as the program.
struct Services {
    Services(const Options& o, platform::DebugLog& log)
        : folders(o.assets, o.dataDir, o.configDir),
          // A file that cannot be written is reported once and the run goes on without analytics.
          analytics(o.analyticsFile ? std::filesystem::path(*o.analyticsFile) : folders.dataDir() / "analytics.jsonl",
                    {}, &log),
          preferences(folders.configDir() / "preferences.json", log),
          localization(folders.assetDir() / "strings", log, o.locale),
          store(platform::StoreSettings::Load(folders.assetDir() / "settings" / "store.json")),
          random(o.seed),
          adSimulation(
              platform::sim::AdSimulationSettings::Load(folders.assetDir() / "settings" / "ad_simulation.json"),
              o.seed) {
        if (o.offline) reachability.SetOverride(false);
        localization.KeepSelectionIn(preferences);
        localization.LoadInBackground();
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

// A window when one can be shown and was asked for (a window run, or automation with --show);
// otherwise the headless renderer (and `o.headless` turns true).
// A window takes the size asked for with --window, else the largest portrait one the display has
// room for; `screen` then becomes the window's.
std::unique_ptr<engine::render::RenderBackend> MakeRenderer(Options& o, engine::ScreenInfo& screen,
                                                            const std::filesystem::path& assets,
                                                            platform::DebugLog& log) {
    const int w = static_cast<int>(screen.width), h = static_cast<int>(screen.height);
    if (!o.headless || o.show) {
        try {
            const auto asked = ParseWindowSize(o.window);
            auto window = std::make_unique<engine::render::WindowBackend>("Add-on Catalog", asked ? asked->width : 0,
                                                                          asked ? asked->height : 0);
            SetWindowIcon(*window, assets, log);
            screen = engine::PlainScreen(static_cast<float>(window->width()), static_cast<float>(window->height()));
            window->SetLogger(&log);  // pictures that cannot be decoded are reported there
            return window;
        } catch (const engine::NotSupportedError& e) {
            if (o.show) throw;  // asked for the window by name: without one the run means nothing
            log.Info(std::string("no window can be shown, running headless: ") + e.what());
            o.headless = true;
        }
    }
    auto renderer = std::make_unique<engine::render::HeadlessBackend>(w, h);
    renderer->SetLogger(&log);
    return renderer;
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

// The debug log, to stderr and the --log file. A file that cannot be written is reported once on
// stderr; the run goes on with stderr alone.
std::unique_ptr<platform::DebugLog> OpenDebugLog(const Options& o) {
    if (!o.logFile) return std::make_unique<platform::DebugLog>();
    try {
        return std::make_unique<platform::DebugLog>(std::filesystem::path(*o.logFile));
    } catch (const engine::EngineError& e) {
        auto log = std::make_unique<platform::DebugLog>();
        log->Error(std::string("The debug log goes to stderr only: ") + e.what());
        return log;
    }
}

int Run(Options o, platform::DebugLog& log);

// A failure that stops the start goes to the debug log (and so to the --log file), and in the
// window mode to a message box as well, since nobody may be watching stderr.
int RunReportingFailures(Options o) {
    auto log = OpenDebugLog(o);
    const bool window = !o.headless;
    try {
        return Run(std::move(o), *log);
    } catch (const std::exception& e) {
        const std::string message = std::string("The app cannot go on: ") + e.what();
        log->Error(message);
        if (window) platform::ShowFatalErrorBox("Add-on Catalog", message);
        return 1;
    }
}

int Run(Options o, platform::DebugLog& log) {
    engine::ScreenInfo screen = ScreenFor(o);
    Services services(o, log);

    engine::SystemClock systemClock;
    engine::ManualClock manualClock;
    const engine::Clock& clock = o.headless ? static_cast<const engine::Clock&>(manualClock) : systemClock;
    engine::FrameLoop loop(clock, log);
    auto renderer = MakeRenderer(o, screen, services.folders.assetDir(), log);
    loop.SetScreen(screen);
    UseFontsForTextLayout(renderer->fonts(), screen);
    // On the manual clock a frame must see the same answers of the simulated networks however the
    // frames are batched and however busy the machine is.
    if (o.headless) loop.SetSettleStep([&ads = services.adSimulation] { ads.WaitForDueJobs(); });

    ShellServices shell(o.headless, loop, services.localization, log);
    // Read while the start pages show; the start-loading page holds until it is in place. Headless
    // runs take it when the page asks, so the frames are the same however fast the worker is.
    catalog::AddonDataList addons;
    catalog::CatalogReading catalogReading(services.folders.assetDir(), log, addons,
                                           o.headless ? nullptr : &loop.mainThread());
    platform::android::RegisterDesktopClasses(platform::android::ClassRegistry::Shared());
    content::AppServices appServices{services.localization,
                                     services.preferences,
                                     services.reachability,
                                     services.analytics,
                                     log,
                                     services.folders,
                                     addons,
                                     catalogReading,
                                     services.random,
                                     services.adSimulation,
                                     *shell.audio,
                                     shell.links,
                                     shell.shareSheet,
                                     shell.app,
                                     services.store};
    loop.RegisterScene(
        "catalog", [&](engine::Scene& s, engine::DiContainer& di) { content::ComposeAppScene(s, di, appServices); });
    const content::DrivingServices driving{*shell.audio, services.folders.assetDir(), services.random, log};
    loop.RegisterScene(content::kDrivingSceneName, [&](engine::Scene& s, engine::DiContainer& di) {
        content::ComposeDrivingScene(s, di, driving);
    });
    loop.RegisterScene(content::kNextSceneName, content::ComposeNextScene);
    // The scene's components use the shell's audio, the catalog and the services above; the scene
    // goes first when the run ends, before any of them.
    struct SceneEnd {
        engine::FrameLoop& loop;
        ~SceneEnd() { loop.UnloadScene(); }
    } sceneEnd{loop};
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
        return RunReportingFailures(std::move(*options));
    } catch (const std::exception& e) {
        std::cerr << "addon-catalog: " << e.what() << std::endl;
        return 1;
    }
}
