#include "platform/sim/FirstNetworkSdk.h"

namespace platform::sim {

// With position 0, rfind can match only at the very start, so this is a prefix test that does not
// search the rest of the id.
bool IsSampleAdUnit(const std::string& adUnitId) { return adUnitId.rfind(kSampleAdUnitPrefix, 0) == 0; }

FirstNetworkSdk::FirstNetworkSdk(AdOutcomes& outcomes, AdPresenter& presenter, MainThreadHandoff& handoff,
                                 SdkThread& thread)
    : outcomes_(outcomes), presenter_(presenter), handoff_(handoff), nativeClicks_(presenter), thread_(thread) {}

FirstNetworkSdk::~FirstNetworkSdk() = default;

void FirstNetworkSdk::Initialize(InitCallback onComplete) {
    thread_.Post(outcomes_.settings().first.initLatency, [this, onComplete = std::move(onComplete)] {
        {
            engine::MutexLock lock(mutex_);
            initialized_ = true;
        }
        if (onComplete) onComplete(InitializationStatus{});
    });
}

bool FirstNetworkSdk::initialized() const {
    engine::MutexLock lock(mutex_);
    return initialized_;
}

void FirstNetworkSdk::LoadInterstitial(const std::string& adUnitId, AdRequest, LoadCallback callback) {
    Load(AdKind::Interstitial, adUnitId, std::move(callback));
}

void FirstNetworkSdk::LoadRewarded(const std::string& adUnitId, AdRequest, LoadCallback callback) {
    Load(AdKind::Rewarded, adUnitId, std::move(callback));
}

void FirstNetworkSdk::LoadAppOpen(const std::string& adUnitId, AdRequest, LoadCallback callback) {
    Load(AdKind::AppOpen, adUnitId, std::move(callback));
}

void FirstNetworkSdk::Load(AdKind kind, const std::string& adUnitId, LoadCallback callback) {
    Record(kind, adUnitId);
    LoadOutcome outcome = outcomes_.NextLoad(Network::First, kind);
    if (adUnitId.empty()) outcome = {false, 1, "Invalid request: the ad unit id is empty.", outcome.latency};
    thread_.Post(outcome.latency, [this, kind, adUnitId, outcome, callback = std::move(callback)] {
        if (!callback) return;
        if (!outcome.filled) {
            callback(nullptr, LoadAdError{outcome.message, outcome.code});
            return;
        }
        auto ad = std::make_shared<FullScreenAd>(*this, kind, adUnitId);
        {
            engine::MutexLock lock(mutex_);
            std::erase_if(ads_, [](const std::weak_ptr<FullScreenAd>& w) { return w.expired(); });
            ads_.push_back(ad);
        }
        callback(std::move(ad), std::nullopt);
    });
}

void FirstNetworkSdk::LoadNative(const std::string& adUnitId, AdRequest, NativeLoadedCallback onLoaded,
                                 NativeFailedCallback onFailed) {
    Record(AdKind::Native, adUnitId);
    LoadOutcome outcome = outcomes_.NextLoad(Network::First, AdKind::Native);
    if (adUnitId.empty()) outcome = {false, 1, "Invalid request: the ad unit id is empty.", outcome.latency};
    thread_.Post(outcome.latency,
                 [this, adUnitId, outcome, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)] {
                     if (!outcome.filled) {
                         if (onFailed) onFailed(LoadAdError{outcome.message, outcome.code});
                         return;
                     }
                     NativeAdContent content;
                     {
                         engine::MutexLock lock(mutex_);
                         ++nativeServed_;
                         if (scriptedNative_.empty()) {
                             content = NativeAdContent::Sample(nativeServed_);
                         } else {
                             content = std::move(scriptedNative_.front());
                             scriptedNative_.pop_front();
                         }
                     }
                     if (onLoaded) onLoaded(std::make_shared<NativeAd>(adUnitId, std::move(content), &nativeClicks_));
                 });
}

void FirstNetworkSdk::ScriptNextNative(NativeAdContent content) {
    engine::MutexLock lock(mutex_);
    scriptedNative_.push_back(std::move(content));
}

std::shared_ptr<BannerView> FirstNetworkSdk::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                              AdPosition position) {
    return std::make_shared<BannerView>(*this, adUnitId, size, position);
}

void FirstNetworkSdk::NotifyAppState(AppState state) {
    // Handed off with a weak handle: the action finds the SDK only while it is there.
    handoff_.Post(weak_.GetLifetime(), engine::BindWeak(weak_.GetRef(this), &FirstNetworkSdk::RaiseAppState, state));
}

void FirstNetworkSdk::Record(AdKind kind, const std::string& adUnitId) {
    engine::MutexLock lock(mutex_);
    requests_.push_back({kind, adUnitId, thread_.now()});
}

std::vector<FirstNetworkSdk::RequestRecord> FirstNetworkSdk::requests() const {
    engine::MutexLock lock(mutex_);
    return requests_;
}

void FirstNetworkSdk::ExpireLoadedAds(AdKind kind) {
    std::vector<std::shared_ptr<FullScreenAd>> live;
    {
        engine::MutexLock lock(mutex_);
        for (auto& w : ads_)
            if (auto ad = w.lock(); ad && ad->kind() == kind) live.push_back(std::move(ad));
    }
    for (auto& ad : live) ad->Expire();
}

std::shared_ptr<FullScreenAd> FirstNetworkSdk::adOnScreen() const {
    engine::MutexLock lock(mutex_);
    return onScreen_.lock();
}

void FirstNetworkSdk::SetOnScreen(std::shared_ptr<FullScreenAd> ad) {
    engine::MutexLock lock(mutex_);
    onScreen_ = ad;
}

}  // namespace platform::sim
