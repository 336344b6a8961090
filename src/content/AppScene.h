#pragma once
// The app scene: canvas, pages holder with the navigator, page registry, animator and start point.
#include <filesystem>

namespace engine {
class Scene;
class DiContainer;
}  // namespace engine
namespace platform {
class Localization;
class PreferenceStore;
class Reachability;
}  // namespace platform

namespace content {

struct AppServices {
    platform::Localization& localization;
    platform::PreferenceStore& preferences;
    platform::Reachability& reachability;
    std::filesystem::path assetDir;
};

// Throws ArgumentError naming the file when an asset the scene needs is missing or malformed.
void ComposeAppScene(engine::Scene& scene, engine::DiContainer& container, AppServices& services);

}  // namespace content
