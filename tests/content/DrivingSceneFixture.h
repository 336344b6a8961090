#pragma once
// The real driving scene, headless on a manual clock, with its spawners' generator seeded.
#include <random>

#include "content/DrivingScene.h"
#include "engine/Scene.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/Harness.h"

namespace content_tests {

struct DrivingScene {
    engine::audio::NullAudioBackend audio;
    std::mt19937 random{7};
    engine::SceneObject* truck = nullptr;  // before the harness, which builds the scene
    testing_support::Harness h;

    // `adjust` runs after the scene is composed, before its first frame.
    explicit DrivingScene(std::function<void(engine::Scene&)> adjust = {})
        : h([this, adjust](engine::Scene& s, engine::DiContainer& di) {
              content::ComposeDrivingScene(s, di, {audio, ADDON_SOURCE_TREE "/assets", random, h.log()});
              truck = s.Find("Truck");
              if (adjust) adjust(s);
          }) {
        h.loop().RegisterScene(content::kNextSceneName, content::ComposeNextScene);
    }

    engine::Input& input() { return h.loop().input(); }
    // Holds `key` for `frames` frames and runs them.
    void Hold(engine::Key key, int frames) {
        input().HoldKeyForFrames(key, frames);
        h.Frames(frames);
    }
};

}  // namespace content_tests
