#pragma once
// The first network's controller and adapters on the simulated SDK, in a headless scene.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdRequestGate.h"
#include "ads/AdsResult.h"
#include "ads/first_network/AdmobController.h"
#include "engine/Scene.h"
#include "engine/ThreadCheck.h"
#include "support/FakeReachability.h"
#include "support/SimWorld.h"

namespace testing_support {

using ads::AdsResult;
using ads::TestAds;

inline ads::AdmobParameters Configured() {
    ads::AdmobParameters p;
    p.Keys = {"cfg-banner", "cfg-inter", "cfg-reward", "cfg-native", "cfg-appopen"};
    return p;
}

// One show's answers, with the thread each came on.
struct Answers {
    std::vector<AdsResult> results;
    bool allOnMain = true;
    ads::AdsCallback Callback() {
        return [this](AdsResult r) {
            results.push_back(r);
            allOnMain = allOnMain && engine::IsMainThread();
        };
    }
};

struct AdmobWorld {
    explicit AdmobWorld(platform::sim::AdSimulationSettings settings = QuietSettings(), TestAds testAds = TestAds::Yes,
                        ads::AdmobParameters parameters = Configured())
        : w(std::move(settings)), gate(&network, w.h.scene().scheduler()) {
        w.sim.UseReachability(network);
        admob = std::make_unique<ads::first_network::AdmobController>(w.sim.first(), w.h.scene(), parameters, testAds,
                                                                      gate);
    }

    // Initializes the network and waits for the first requests of every kind that has an id.
    bool Start() {
        admob->Initialize();
        // Being initialized is not enough: work already queued for the main thread must also have
        // run, or a test could count requests too early.
        return w.Until([&] { return admob->IsInitialized() && w.h.loop().mainThread().pendingCount() == 0; });
    }

    ads::IFullScreenAd& FullScreen(AdKind kind) {
        if (kind == AdKind::Interstitial) return admob->interAd();
        if (kind == AdKind::Rewarded) return admob->rewardAd();
        // Any kind other than interstitial and rewarded ends up here, banner and native included,
        // so callers pass only values from kFullScreenKinds.
        return admob->appOpenAd();
    }
    ads::first_network::FullScreenAdapter& Adapter(AdKind kind) {
        if (kind == AdKind::Interstitial) return admob->InterAd();
        if (kind == AdKind::Rewarded) return admob->RewardAd();
        return admob->AppOpenAd();
    }
    std::size_t RequestCount(AdKind kind) { return w.Requests(kind).size(); }
    bool WaitLoaded(AdKind kind) {
        return w.Until([&] {
            // The banner is judged by its state: it counts as loaded when it holds a view and no
            // load is running.
            return kind == AdKind::Banner
                       ? static_cast<bool>(admob->BannerAd().view()) && !admob->BannerAd().isLoading()
                       : FullScreen(kind).IsLoaded();
        });
    }

    // Declaration order matters. The gate is built from network and w, and the controller refers
    // to w and gate, so it comes last and is destroyed first.
    testing_support::FakeReachability network;  // online unless a test switches it
    SimWorld w;
    ads::AdRequestGate gate;
    std::unique_ptr<ads::first_network::AdmobController> admob;
};

inline const AdKind kFullScreenKinds[] = {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen};

}  // namespace testing_support
