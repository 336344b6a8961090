#pragma once
// A headless scene with the simulated ad networks attached, on a manual clock. The first network's
// thread is real: Until() lets it finish what is due before each frame, and gives up after a
// bounded number of frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "platform/sim/AdSimulation.h"
#include "platform/sim/AdSimulationDriver.h"
#include "support/Harness.h"

namespace testing_support {

using platform::sim::AdKind;
using platform::sim::Network;

// No latency, everything fills, no banner refresh, no consent form: each test scripts what it needs.
inline platform::sim::AdSimulationSettings QuietSettings() {
    platform::sim::AdSimulationSettings s;
    s.consent.formRequired = false;
    s.first.bannerRefresh = 0;
    s.second.bannerRefresh = 0;
    return s;
}

struct SimWorld {
    // `build` adds the rest of the scene, after the simulation's driver.
    using Build = std::function<void(engine::Scene&, engine::DiContainer&)>;
    explicit SimWorld(platform::sim::AdSimulationSettings settings = QuietSettings(), unsigned seed = 1,
                      Build build = {})
        : sim(std::move(settings), seed), h([this, build](engine::Scene& scene, engine::DiContainer& container) {
              scene.CreateRoot("AdSimulation").AddComponent<platform::sim::AdSimulationDriver>(sim);
              if (build) build(scene, container);
          }) {}

    // Steps frames (letting the SDK's thread finish what is due before each) until `done` holds.
    bool Until(const std::function<bool()>& done, int frameLimit = 600) {
        for (int i = 0; i < frameLimit; ++i) {
            if (!sim.WaitUntilIdle()) return false;
            if (done()) return true;
            h.Frame();
        }
        return sim.WaitUntilIdle() && done();
    }
    // Steps `n` frames, each after the SDK's thread has finished what is due.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            sim.WaitUntilIdle();
            h.Frame();
        }
    }
    // Advances `seconds` of real (and, at time scale 1, game) time frame by frame.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    std::vector<platform::sim::FirstNetworkSdk::RequestRecord> Requests(AdKind kind) {
        std::vector<platform::sim::FirstNetworkSdk::RequestRecord> out;
        for (auto& r : sim.first().requests())
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    bool Shown(const std::string& name) {
        auto* o = h.scene().Find(name);
        return o && o->activeInHierarchy();
    }

    platform::sim::AdSimulation sim;
    testing_support::Harness h;
};

}  // namespace testing_support
