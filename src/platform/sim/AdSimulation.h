#pragma once
// AdSimulation: the simulated ad networks of one run (both networks and the consent service) and
// the control through which tests and the automation command script their outcomes.
//
// Lifetime: create it before the frame loop's scene and keep it until the scene is gone; the
// scene reaches it through an AdSimulationDriver component, which attaches the simulation to the
// scene (screen and main-thread queue) and feeds it the clock once a frame.
//
// Threading: the control operations run on the main thread, except the waits, which let the
// first network's thread finish what is due.
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/sim/AdKind.h"
#include "platform/sim/AdOutcomes.h"
#include "platform/sim/AdPresenter.h"
#include "platform/sim/AdSimulationSettings.h"
#include "platform/sim/ConsentSdk.h"
#include "platform/sim/FirstNetworkSdk.h"
#include "platform/sim/MainThreadHandoff.h"
#include "platform/sim/SdkThread.h"
#include "platform/sim/SecondNetworkSdk.h"

namespace engine {
class Scene;
}

namespace platform::sim {

class AdSimulation {
public:
    AdSimulation(AdSimulationSettings settings, unsigned seed);
    ~AdSimulation();
    AdSimulation(const AdSimulation&) = delete;
    AdSimulation& operator=(const AdSimulation&) = delete;

    FirstNetworkSdk& first() { return first_; }
    ConsentSdk& consent() { return consent_; }
    SecondNetworkSdk& second() { return second_; }
    AdPresenter& presenter() { return presenter_; }
    const AdSimulationSettings& settings() const { return outcomes_.settings(); }

    // Loads fail with a network error, and the consent service's updates and forms fail, while
    // `reachability` says the network is unreachable.
    void UseReachability(Reachability& reachability) {
        outcomes_.UseReachability(&reachability);
        consent_.UseReachability(&reachability);
    }

    // Scene attachment, from the driver.
    void Attach(engine::Scene& scene);
    void Detach(engine::Scene& scene);
    void Tick(double now);

    // Control. Each refusal (nothing on screen to act on, a kind the network does not serve)
    // raises engine::InvalidOperationError or engine::ArgumentError saying why.
    void FailNextLoad(Network network, AdKind kind, int code);
    void FailNextShow(Network network, AdKind kind);
    void CloseAd();
    void EarnReward();
    void SendToBackground();
    void ReturnToForeground();
    void ExpireLoadedAds(AdKind kind);  // first network

    // Waits until the first network's thread has run every job due by the last Tick. Once a
    // frame in headless runs, so what the networks hand to the main thread does not depend on
    // how fast that thread is.
    void WaitForDueJobs() { thread_.WaitForDueJobs(); }

    // Waits (at most `limit`) until the first network's thread has nothing due; true when idle.
    bool WaitUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return first_.WaitUntilIdle(limit);
    }

private:
    AdOutcomes outcomes_;
    MainThreadHandoff handoff_;
    AdPresenter presenter_;
    SecondNetworkSdk second_;
    FirstNetworkSdk first_;
    ConsentSdk consent_;
    // Last member: stopped and joined first, so no job of the first network or the consent
    // service outlives what it uses.
    SdkThread thread_;
};

}  // namespace platform::sim
