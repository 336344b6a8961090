#include "ads/first_network/FullScreenAdapter.h"

#include "ads/first_network/AdmobController.h"
#include "engine/Errors.h"
#include "engine/Scene.h"
#include "engine/ThreadCheck.h"

namespace ads::first_network {

using platform::sim::LoadAdError;

FullScreenAdapter::FullScreenAdapter(std::string adId, AdmobController& admobController, FullScreenKind kind)
    : _retryDelayer(3, admobController.scene().scheduler()),
      _adId(std::move(adId)),
      _admobController(admobController),
      kind_(std::move(kind)) {}

FullScreenAdapter::~FullScreenAdapter() {
    stop_.request_stop();
    if (heldAd_) heldAd_->Destroy();
}

platform::sim::FirstNetworkSdk& FullScreenAdapter::sdk() const { return _admobController.sdk(); }

engine::Logger& FullScreenAdapter::log() const { return _admobController.log(); }

FullScreenAdapter::Handoff FullScreenAdapter::MakeHandoff() const { return {&sdk(), weak_.GetLifetime()}; }

bool FullScreenAdapter::IsHeld(const std::weak_ptr<platform::sim::FullScreenAd>& ad) const {
    auto a = ad.lock();
    return a && a == heldAd_;
}

void FullScreenAdapter::SubscribeEvents(const Ad& ad) {
    const Handoff handoff = MakeHandoff();
    const std::weak_ptr<platform::sim::FullScreenAd> weak = ad;
    // For a rewarded ad the closed event answers a close without the reward; after the reward the
    // ad is no longer held, so its closing is dropped.
    ad->OnAdFullScreenContentClosed().Subscribe([this, handoff, weak] {
        handoff([this, weak] {
            if (IsHeld(weak)) OnClosed();
        });
    });
    ad->OnAdFullScreenContentFailed().Subscribe([this, handoff, weak](platform::sim::AdError) {
        handoff([this, weak] {
            if (IsHeld(weak)) OnFailedToDisplay();
        });
    });
}

void FullScreenAdapter::ShowHeldAd() {
    _rewardEarned = false;
    if (kind_.watchedOn == FullScreenKind::WatchedOn::Closed) {
        heldAd_->Show();
        return;
    }
    const Handoff handoff = MakeHandoff();
    const std::weak_ptr<platform::sim::FullScreenAd> weak = heldAd_;
    heldAd_->Show([this, handoff, weak](platform::sim::Reward) {
        handoff([this, weak] {
            if (IsHeld(weak)) HandleUserEarnedReward();
        });
    });
}

void FullScreenAdapter::LoadAd() {
    engine::AssertMainThread("first network LoadAd");
    // The ad just shown is destroyed here, also when no new request may start.
    if (heldAd_) {
        heldAd_->Destroy();
        heldAd_ = nullptr;
    }
    if (_adId.empty() || !_admobController.IsInitialized() || _isLoading || _isRecieveNoFill) return;
    // Offline: asked again when the network is back.
    if (!_admobController.requestGate().Pass(weak_.GetLifetime(), [this] { LoadAd(); })) return;
    _isLoading = true;
    const Handoff handoff = MakeHandoff();
    (sdk().*kind_.load)(_adId, platform::sim::AdRequest{}, [this, handoff](Ad ad, std::optional<LoadAdError> error) {
        handoff([this, ad = std::move(ad), error = std::move(error)]() mutable {
            AdCallback(std::move(ad), std::move(error));
        });
    });
}

void FullScreenAdapter::AdCallback(Ad ad, std::optional<LoadAdError> error) {
    _isLoading = false;
    if (!ad || error)
        OnFailedToLoad(error.value_or(LoadAdError{"the network answered without an ad", 0})).Forget();
    else
        OnLoaded(std::move(ad));
}

void FullScreenAdapter::OnLoaded(Ad ad) {
    _retryDelayer.Reset();
    heldAd_ = std::move(ad);
    SubscribeEvents(heldAd_);
}

engine::Task<> FullScreenAdapter::OnFailedToLoad(LoadAdError error) {
    log().Info(kind_.logPrefix + error.message);
    if (error.code == platform::sim::kNoFillCode) {
        _isRecieveNoFill = true;
        co_return;
    }
    const Handoff handoff = MakeHandoff();
    try {
        co_await _retryDelayer.Wait(stop_.get_token());
    } catch (const engine::OperationCanceled&) {
        co_return;  // the adapter or its scene is gone: nothing to reload
    }
    handoff([this] { LoadAd(); });
}

bool FullScreenAdapter::IsLoaded() { return heldAd_ && heldAd_->CanShowAd(); }

void FullScreenAdapter::ShowAd(AdsCallback callback) {
    engine::AssertMainThread("first network ShowAd");
    _callback = std::move(callback);
    if (heldAd_ && heldAd_->CanShowAd())
        ShowHeldAd();
    else
        OnAdResult(AdsResult::NotReady);
}

void FullScreenAdapter::OnAdResult(AdsResult result) {
    // Taken before the call, so that the stored callback runs at most once.
    AdsCallback callback = std::move(_callback);
    _callback = nullptr;
    std::move(callback).Run(result);
}

void FullScreenAdapter::AnswerAndReload(AdsResult result) {
    MakeHandoff()([this, result] {
        OnAdResult(result);
        LoadAd();
    });
}

void FullScreenAdapter::OnClosed() {
    if (kind_.watchedOn == FullScreenKind::WatchedOn::Closed) return AnswerAndReload(AdsResult::Watched);
    // The SDK may tell of the reward just after the close. The answer is taken when the hand-off
    // runs, by which time a reward heard in the same frame has been counted.
    MakeHandoff()([this] {
        OnAdResult(_rewardEarned ? AdsResult::Watched : AdsResult::NotWatched);
        LoadAd();
    });
}

void FullScreenAdapter::HandleUserEarnedReward() {
    _rewardEarned = true;
    AnswerAndReload(AdsResult::Watched);
}

void FullScreenAdapter::OnFailedToDisplay() { AnswerAndReload(AdsResult::Error); }

}  // namespace ads::first_network
