#pragma once
// FirstNetworkSdk: the simulated first ad network. It initializes, loads interstitial, rewarded
// and app-open ads and banner views, tells of the app going to the background and back, and hands
// actions to the main thread. Outcomes come from AdOutcomes (settings, seed and scripts).
//
// Threading:
// 1. Its work runs on a thread of its own (SdkThread, shared with the consent service); initialization and load
// callbacks, and the
//    events of the ads and banner views, are called there, not on the main thread.
// 2. RunOnMainThread is the SDK's hand-off: the action runs on the main thread in the next frame
//    (through the frame loop's MainThreadQueue), or is dropped while no scene is attached.
// 3. AppStateChanged is raised on the main thread (handed off like any other action).
// 4. Initialize and the loads may be called from any thread; what touches the screen (showing an
//    ad, a banner's Show/Hide/Destroy) only on the main thread.
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ThreadAnnotations.h"
#include "engine/WeakFactory.h"
#include "platform/sim/AdKind.h"
#include "platform/sim/AdOutcomes.h"
#include "platform/sim/AdPresenter.h"
#include "platform/sim/BannerView.h"
#include "platform/sim/FirstNetworkTypes.h"
#include "platform/sim/FullScreenAd.h"
#include "platform/sim/MainThreadHandoff.h"
#include "platform/sim/NativeAd.h"
#include "platform/sim/NativeAdClicks.h"
#include "platform/sim/SdkThread.h"

namespace platform::sim {

class FirstNetworkSdk {
public:
    using InitCallback = std::function<void(InitializationStatus)>;
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)>;

    // `thread` must stop before this SDK is gone (its owner declares it last).
    FirstNetworkSdk(AdOutcomes& outcomes, AdPresenter& presenter, MainThreadHandoff& handoff, SdkThread& thread);
    ~FirstNetworkSdk();
    FirstNetworkSdk(const FirstNetworkSdk&) = delete;
    FirstNetworkSdk& operator=(const FirstNetworkSdk&) = delete;

    void Initialize(InitCallback onComplete);
    bool initialized() const;

    void LoadInterstitial(const std::string& adUnitId, AdRequest request, LoadCallback callback);
    void LoadRewarded(const std::string& adUnitId, AdRequest request, LoadCallback callback);
    void LoadAppOpen(const std::string& adUnitId, AdRequest request, LoadCallback callback);
    // The native ad loader: one request for one ad unit id, answered on the SDK's thread by exactly
    // one of the two handlers.
    using NativeLoadedCallback = std::function<void(std::shared_ptr<NativeAd>)>;
    using NativeFailedCallback = std::function<void(LoadAdError)>;
    void LoadNative(const std::string& adUnitId, AdRequest request, NativeLoadedCallback onLoaded,
                    NativeFailedCallback onFailed);
    // The next native ads that fill carry these assets, in order; then the sample ones again.
    void ScriptNextNative(NativeAdContent content);
    // The taps on the native ads' registered elements (main thread only).
    NativeAdClicks& nativeClicks() { return nativeClicks_; }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position);

    // The SDK's hand-off to the main thread.
    void RunOnMainThread(std::function<void()> action) { handoff_.Post(std::move(action)); }
    void RunOnMainThread(engine::Lifetime receiver, std::function<void()> action) {
        handoff_.Post(std::move(receiver), std::move(action));
    }

    // The app-state notifier.
    engine::Event<AppState>& AppStateChanged() { return appStateChanged_; }
    void NotifyAppState(AppState state);

    // Control and inspection.
    struct RequestRecord {
        AdKind kind;
        std::string adUnitId;
        double time;  // on the app's clock, as last fed in
    };
    std::vector<RequestRecord> requests() const;
    void ExpireLoadedAds(AdKind kind);
    std::shared_ptr<FullScreenAd> adOnScreen() const;

    // Feeds the app's clock to the SDK's thread (once a frame, main thread).
    void AdvanceTo(double now) { thread_.AdvanceTo(now); }
    // Blocks until the SDK's thread has nothing due, at most `limit`; true when idle.
    bool WaitUntilIdle(std::chrono::milliseconds limit) { return thread_.WaitUntilIdle(limit); }
    bool OnSdkThread() const { return thread_.IsWorkerThread(); }

private:
    friend class FullScreenAd;
    friend class BannerView;
    void Load(AdKind kind, const std::string& adUnitId, LoadCallback callback);
    void Record(AdKind kind, const std::string& adUnitId);
    void SetOnScreen(std::shared_ptr<FullScreenAd> ad);
    void RaiseAppState(AppState state) { appStateChanged_.Invoke(state); }

    AdOutcomes& outcomes_;
    AdPresenter& presenter_;
    MainThreadHandoff& handoff_;
    mutable engine::Mutex mutex_;
    bool initialized_ GUARDED_BY(mutex_) = false;
    std::vector<RequestRecord> requests_ GUARDED_BY(mutex_);
    std::vector<std::weak_ptr<FullScreenAd>> ads_ GUARDED_BY(mutex_);
    std::deque<NativeAdContent> scriptedNative_ GUARDED_BY(mutex_);
    int nativeServed_ GUARDED_BY(mutex_) = 0;
    NativeAdClicks nativeClicks_;  // main thread only
    std::weak_ptr<FullScreenAd> onScreen_ GUARDED_BY(mutex_);
    engine::Event<AppState> appStateChanged_;
    SdkThread& thread_;
    engine::WeakFactory weak_;  // last: see WeakFactory.h
};

}  // namespace platform::sim
