#pragma once
// PlacementAd: the second network's interstitial and rewarded adapters, which differ only in their
// placement, log texts and the answer to a failed show. Each serves one fixed placement and is the
// network's load and show listener for it. There is no back-off and no no-fill state: a failed load
// is logged and left alone, and a new load starts after every answer to a show. While the network
// cannot be reached a load waits at the app's AdRequestGate instead of going out.
//
// Threading:
// 1. Everything runs on the main thread: ShowAd is called there, and the network calls its
//    listeners there (from its per-frame pump), so the adapters act directly in those calls.
// 2. The network holds the adapter weakly; an adapter that is gone hears nothing.
#include <memory>
#include <string>

#include "ads/AdsResult.h"
#include "engine/WeakFactory.h"
#include "platform/sim/SecondNetworkSdk.h"
#include "platform/sim/SecondNetworkTypes.h"

namespace engine {
class Logger;
}

namespace ads {
class AdRequestGate;
}

namespace ads::second_network {

class PlacementAd : public platform::sim::ILoadListener,
                    public platform::sim::IShowListener,
                    public std::enable_shared_from_this<PlacementAd> {
public:
    struct Texts {
        std::string failedToLoad;  // followed by the message
        std::string failedToShow;  // "{0} {1}": the error kind's name and the message
    };
    // `requestGate` must outlive the adapter.
    PlacementAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log, AdRequestGate& requestGate,
                std::string placementId, Texts texts, AdsResult answerToFailedShow);

    const std::string PlacementId;
    bool IsLoaded() const { return isLoaded_; }
    void LoadAd();
    void ShowAd(AdsCallback callback);

    // The network's listener calls.
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, platform::sim::LoadError error,
                          const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, platform::sim::ShowCompletionState state) override;
    void OnShowFailure(const std::string& placementId, platform::sim::ShowError error,
                       const std::string& message) override;

private:
    void SetIsLoaded(bool loaded) { isLoaded_ = loaded; }
    void OnAdResult(AdsResult result);

    platform::sim::SecondNetworkSdk& sdk_;
    engine::Logger& log_;
    AdRequestGate& requestGate_;
    const Texts texts_;
    const AdsResult answerToFailedShow_;
    AdsCallback _callback;
    bool isLoaded_ = false;
    engine::WeakFactory weak_;  // last: see WeakFactory.h
};

}  // namespace ads::second_network
