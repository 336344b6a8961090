/*
 * Wires the two simulated networks, the consent service, the screen and the main-thread queue into
 * one simulation, and refuses scripted outcomes the networks cannot have. Once a scene is
 * attached, each Tick hands the same clock reading to both networks. Scripted failures go into the
 * outcomes that both networks share, while closing and rewarding go straight to the full-screen ad
 * the presenter is showing.
 */
#include "platform/sim/AdSimulation.h"

#include "engine/Errors.h"
#include "engine/Scene.h"
#include "engine/ThreadCheck.h"

namespace platform::sim {

// thread_ is the last member, so first_ and consent_ are given it before it is constructed: their
// constructors may bind it but must not use it. The consent settings come from outcomes_, since
// the parameter has been moved from.
AdSimulation::AdSimulation(AdSimulationSettings settings, unsigned seed)
    : outcomes_(std::move(settings), seed),
      second_(outcomes_, presenter_),
      first_(outcomes_, presenter_, handoff_, thread_),
      consent_(outcomes_.settings().consent, thread_, presenter_, handoff_) {}

AdSimulation::~AdSimulation() = default;

void AdSimulation::Attach(engine::Scene& scene) {
    presenter_.Attach(scene);
    handoff_.Attach(scene.mainThread());
}

void AdSimulation::Detach(engine::Scene& scene) {
    // Reverse of Attach, so the queue is not left attached after the presenter has lost its scene.
    handoff_.Detach();
    presenter_.Detach(scene);
}

void AdSimulation::Tick(double now) {
    first_.AdvanceTo(now);
    second_.Pump(now);
}

void AdSimulation::FailNextLoad(Network network, AdKind kind, int code) {
    if (!Serves(network, kind))
        throw engine::ArgumentError("the " + std::string(ToString(network)) + " network serves no " +
                                    std::string(ToString(kind)) + " ads");
    if (code < 0) throw engine::ArgumentError("a load error code is 0 or more");
    outcomes_.FailNextLoad(network, kind, code);
}

void AdSimulation::FailNextShow(Network network, AdKind kind) {
    // Being served is not enough: a kind that is not full-screen has no show that could fail.
    if (!Serves(network, kind) || !IsFullScreen(kind))
        throw engine::ArgumentError("the " + std::string(ToString(network)) + " network shows no full-screen " +
                                    std::string(ToString(kind)) + " ads");
    outcomes_.FailNextShow(network, kind);
}

void AdSimulation::CloseAd() {
    engine::AssertMainThread("AdSimulation::CloseAd");
    auto* overlay = presenter_.overlay();
    if (!overlay) throw engine::InvalidOperationError("no full-screen ad is on screen");
    overlay->Close();
}

void AdSimulation::EarnReward() {
    engine::AssertMainThread("AdSimulation::EarnReward");
    auto* overlay = presenter_.overlay();
    if (!overlay) throw engine::InvalidOperationError("no full-screen ad is on screen");
    overlay->EndCountdown();
}

void AdSimulation::SendToBackground() { first_.NotifyAppState(AppState::Background); }

void AdSimulation::ReturnToForeground() { first_.NotifyAppState(AppState::Foreground); }

void AdSimulation::ExpireLoadedAds(AdKind kind) {
    if (!IsFullScreen(kind)) throw engine::ArgumentError("only full-screen ads expire");
    first_.ExpireLoadedAds(kind);
}

}  // namespace platform::sim
