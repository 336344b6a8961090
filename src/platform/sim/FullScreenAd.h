#pragma once
// FullScreenAd: a loaded interstitial, rewarded or app-open ad of the simulated first network.
//
// Threading:
// 1. CanShowAd, Destroy and the events' Subscribe/Unsubscribe may be called from any thread;
//    Show only on the main thread (it puts the overlay on the screen).
// 2. The closed and failed-to-show events, and the reward callback, are raised on the SDK's
//    thread, never after Destroy.
// 3. An ad shows once; after that CanShowAd is false.
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/ThreadAnnotations.h"
#include "platform/sim/AdKind.h"
#include "platform/sim/FirstNetworkTypes.h"

namespace platform::sim {

class FirstNetworkSdk;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(FirstNetworkSdk& sdk, AdKind kind, std::string adUnitId);

    AdKind kind() const { return kind_; }
    const std::string& adUnitId() const { return adUnitId_; }

    bool CanShowAd() const;
    void Show();
    // The rewarded ad's show: `onUserEarnedReward` runs when the reward has been earned.
    void Show(std::function<void(Reward)> onUserEarnedReward);
    void Destroy();
    bool destroyed() const;

    engine::Event<>& OnAdFullScreenContentClosed() { return closed_; }
    engine::Event<AdError>& OnAdFullScreenContentFailed() { return failed_; }

    // Control: the network no longer lets this ad be shown (it has grown too old).
    void Expire();

private:
    enum class State { Loaded, Showing, Closed, Failed };
    void FailToShow(std::string message);
    void OnCountdownEnded();
    void OnClosed();

    FirstNetworkSdk& sdk_;
    const AdKind kind_;
    const std::string adUnitId_;
    mutable engine::Mutex mutex_;
    State state_ GUARDED_BY(mutex_) = State::Loaded;
    bool destroyed_ GUARDED_BY(mutex_) = false;
    bool expired_ GUARDED_BY(mutex_) = false;
    std::function<void(Reward)> onReward_ GUARDED_BY(mutex_);
    engine::Event<> closed_;
    engine::Event<AdError> failed_;
};

using InterstitialAd = FullScreenAd;
using RewardedAd = FullScreenAd;
using AppOpenAd = FullScreenAd;

}  // namespace platform::sim
