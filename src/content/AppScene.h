#pragma once
// The app scene: canvas, pages holder with the navigator, page registry, animator and start point.
#include <filesystem>
#include <random>

namespace engine {
class Scene;
class DiContainer;
}  // namespace engine
namespace engine {
class Logger;
}
namespace engine::audio {
class AudioBackend;
}
namespace platform {
class Analytics;
class AppControl;
class AppFolders;
class LinkOpener;
class Localization;
class PreferenceStore;
class Reachability;
class ShareSheet;
struct StoreSettings;
}  // namespace platform
namespace loading {
class MirrorHealth;
}
namespace catalog {
struct AddonDataList;
}
namespace app {
class StartUpWork;
}
namespace platform::sim {
class AdSimulation;
}

namespace catalog {
class CatalogUpdates;
}

namespace content {

// The platform services the app's components may resolve from the scene's container.
struct AppServices {
    platform::Localization& localization;
    platform::PreferenceStore& preferences;
    platform::Reachability& reachability;
    platform::Analytics& analytics;
    engine::Logger& log;
    platform::AppFolders& folders;
    catalog::AddonDataList& catalog;  // filled by the start-up work before the start menu opens
    app::StartUpWork& startUpWork;
    std::mt19937& random;              // seeded by --seed
    platform::sim::AdSimulation& ads;  // the simulated ad networks and consent form
    engine::audio::AudioBackend& audio;
    platform::LinkOpener& links;
    platform::ShareSheet& shareSheet;
    platform::AppControl& app;
    platform::StoreSettings& store;
    // With a catalog origin: where a catalog synced while the app runs waits for the list page.
    catalog::CatalogUpdates* catalogUpdates = nullptr;
    // With a catalog origin: which of its mirrors failed lately, for every install of the run.
    loading::MirrorHealth* mirrorHealth = nullptr;
};

// Throws ArgumentError naming the file when an asset the scene needs is missing or malformed.
void ComposeAppScene(engine::Scene& scene, engine::DiContainer& container, AppServices& services);

}  // namespace content
