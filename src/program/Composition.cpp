#include "program/Composition.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/Automation.h"
#include "app/PageOpener.h"
#include "catalog/CatalogOriginSettings.h"
#include "catalog/CatalogReading.h"
#include "catalog/CatalogSyncWork.h"
#include "catalog/CatalogUpdates.h"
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
#include "engine/ui/FontMeasurer.h"
#include "engine/ui/Text.h"
#include "loading/MirrorHealth.h"
#include "loading/PartFiles.h"
#include "platform/AppControl.h"
#include "platform/AppFolders.h"
#include "platform/Clipboard.h"
#include "platform/DebugLog.h"
#include "platform/DesktopLinkOpener.h"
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
#include "program/WindowLoop.h"

namespace program {
namespace {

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
        if (o.online) reachability.SetOverride(true);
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
          // The handler is waited for on a thread of its own, never by the frame loop: one that
          // finds no browser ends within moments, one still running by then has opened the link.
          links(headless ? nullptr : std::make_shared<platform::android::PosixSpawnLauncher>(std::chrono::seconds(10)),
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

}  // namespace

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

namespace {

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
    // With a catalog origin, the last good copy of it is read instead of the bundled catalog,
    // and a sync of it runs beside the app; a new copy waits for the next opening of the list.
    const auto origin = catalog::LoadCatalogOrigin(services.folders.assetDir() / "settings" / "catalog_origin.json",
                                                   o.catalogUrl, o.catalogKeys);
    const auto originStore = services.folders.dataDir() / "origin";
    const auto synced = origin ? catalog::CatalogSync::CurrentGeneration(originStore) : std::nullopt;
    if (origin)
        log.Info(
            "Catalog origin " + origin->url + ": " +
            (synced ? "reading the last good copy " + synced->string() : "no copy yet, reading the bundled catalog"));
    catalog::CatalogReading catalogReading(synced.value_or(services.folders.assetDir()), log, addons,
                                           o.headless ? nullptr : &loop.mainThread());
    catalog::CatalogUpdates catalogUpdates(addons);
    loading::MirrorHealth mirrorHealth;
    // No install runs yet, so what installs of earlier runs left behind goes (the synced catalog's
    // store keeps its own house).
    loading::RemoveStaleTransfers(services.folders.dataDir(), log, {originStore});
    std::optional<platform::CurlMulti> originTransfers;
    std::optional<catalog::CatalogSyncWork> catalogSync;
    if (origin) {
        originTransfers.emplace();
        catalogSync.emplace(*origin, originStore, *originTransfers, log, catalogUpdates, loop.mainThread());
    }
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
                                     services.store,
                                     origin ? &catalogUpdates : nullptr,
                                     origin ? &mirrorHealth : nullptr};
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
}  // namespace program
