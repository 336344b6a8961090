#pragma once
// The driving scene and its finish screen: a road with fuel stations and a destination, the truck
// with its wheels, lights and behaviours, a follow camera, the sun, fog, rain and snow, spawners
// that keep placing road objects and obstacles ahead, and the HUD. "NextScene" says the drive is
// over and offers another one.
#include <cstddef>
#include <filesystem>
#include <random>

namespace engine {
class Scene;
class DiContainer;
class Logger;
}  // namespace engine
namespace engine::audio {
class AudioBackend;
}

namespace content {

inline constexpr const char* kDrivingSceneName = "driving";
inline constexpr const char* kNextSceneName = "NextScene";

struct DrivingServices {
    engine::audio::AudioBackend& audio;
    std::filesystem::path assetDir;
    std::mt19937& random;
    engine::Logger& log;
};

// Authored values that are the scene's own choice (see the scene's builder for why).
inline constexpr float kObstacleSpeedFactor = 0.5f;
inline constexpr float kDestinationDistance = 800;
inline constexpr float kKeepPlacedWithin = 150;
inline constexpr std::size_t kMaxPlaced = 40;

void ComposeDrivingScene(engine::Scene& scene, engine::DiContainer& di, const DrivingServices& services);
void ComposeNextScene(engine::Scene& scene, engine::DiContainer& di);

}  // namespace content
