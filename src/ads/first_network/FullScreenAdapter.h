#pragma once
// FullScreenAdapter: the first network's interstitial, rewarded and app-open adapters, which differ
// only in the FullScreenKind they are made with. Each holds at most one ad and runs at most one
// request at a time; a failed request is logged and retried after the back-off of its own delayer,
// unless the network answered "no fill", which stops the adapter for the rest of the run. Each show
// is answered once through its callback; once a shown ad has ended, the adapter loads its next ad.
// While the network cannot be reached a load waits at the app's AdRequestGate instead of going out.
//
// Threading:
// 1. ShowAd, IsLoaded and LoadAd run on the main thread (checked in debug builds).
// 2. The SDK calls back on its own thread. Every callback an adapter gives the SDK does one thing
//    there: it hands its whole body to the main thread through the SDK's hand-off. So _isLoading,
//    the held ad, the retry counter, _isRecieveNoFill and _callback are only ever touched on the
//    main thread, and need no lock.
// 3. Where the flow itself hands a step to the main thread (an answer and the reload after it, the
//    reload after a back-off wait), that step is posted again and runs in the following frame.
// 4. An event of an ad the adapter no longer holds is dropped: it was raised before that ad was
//    destroyed and has been answered already.
// 5. A destroyed adapter drops the callbacks still on their way and ends its back-off wait.
#include <memory>
#include <stop_token>
#include <string>

#include "ads/AdsResult.h"
#include "ads/RequestRetryDelayer.h"
#include "engine/Logger.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/WeakFactory.h"
#include "platform/sim/FirstNetworkSdk.h"

namespace ads::first_network {

class AdmobController;

// What sets one kind of full-screen ad apart.
struct FullScreenKind {
    using Load = void (platform::sim::FirstNetworkSdk::*)(const std::string& adUnitId, platform::sim::AdRequest request,
                                                          platform::sim::FirstNetworkSdk::LoadCallback callback);
    // Which event of a show answers Watched.
    enum class WatchedOn {
        Closed,  // closing the ad; a failed display answers Error
        Reward,  // earning the reward; a close without it answers NotWatched
    };

    Load load;
    std::string logPrefix;  // the log line of a failed load, before the error's message
    WatchedOn watchedOn;
};

class FullScreenAdapter {
public:
    FullScreenAdapter(std::string adId, AdmobController& admobController, FullScreenKind kind);
    virtual ~FullScreenAdapter();
    FullScreenAdapter(const FullScreenAdapter&) = delete;
    FullScreenAdapter& operator=(const FullScreenAdapter&) = delete;

    void ShowAd(AdsCallback callback);
    bool IsLoaded();
    void LoadAd();

    // For tests and the debug view.
    bool isLoading() const { return _isLoading; }
    bool isRecieveNoFill() const { return _isRecieveNoFill; }
    int retryAttempt() const { return _retryDelayer.retryAttempt(); }

private:
    using Ad = std::shared_ptr<platform::sim::FullScreenAd>;

    // The SDK's hand-off, bound to this adapter's life: taken on the main thread, used from the
    // SDK's thread without touching the adapter.
    struct Handoff {
        platform::sim::FirstNetworkSdk* sdk;
        engine::Lifetime life;
        void operator()(std::function<void()> body) const { sdk->RunOnMainThread(life, std::move(body)); }
    };
    Handoff MakeHandoff() const;
    // Whether `ad` is still the held ad (see rule 4).
    bool IsHeld(const std::weak_ptr<platform::sim::FullScreenAd>& ad) const;
    void SubscribeEvents(const Ad& ad);
    void ShowHeldAd();

    void AdCallback(Ad ad, std::optional<platform::sim::LoadAdError> error);
    void OnLoaded(Ad ad);
    engine::Task<> OnFailedToLoad(platform::sim::LoadAdError error);
    void OnClosed();
    void HandleUserEarnedReward();
    void OnFailedToDisplay();
    void OnAdResult(AdsResult result);
    // An answer that ends a show: handed to the main thread, there answered, then the next load.
    void AnswerAndReload(AdsResult result);

    platform::sim::FirstNetworkSdk& sdk() const;
    engine::Logger& log() const;

    RequestRetryDelayer _retryDelayer;
    const std::string _adId;
    AdmobController& _admobController;
    const FullScreenKind kind_;
    Ad heldAd_;
    bool _isLoading = false;
    bool _isRecieveNoFill = false;
    bool _rewardEarned = false;  // in the show under way
    AdsCallback _callback;
    std::stop_source stop_;
    engine::WeakFactory weak_;  // last: see WeakFactory.h
};

}  // namespace ads::first_network
