#include "ads/first_network/BannerAd.h"

#include "ads/first_network/AdmobController.h"
#include "engine/Errors.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/ThreadCheck.h"

namespace ads::first_network {

using platform::sim::LoadAdError;

BannerAd::BannerAd(std::string adId, AdmobController& admobController)
    : _retryDelayer(3, admobController.scene().scheduler()),
      _adId(std::move(adId)),
      _admobController(admobController) {}

BannerAd::~BannerAd() {
    stop_.request_stop();
    if (_bannerAd) _bannerAd->Destroy();
}

bool BannerAd::IsHeld(const std::weak_ptr<platform::sim::BannerView>& view) const {
    auto v = view.lock();
    return v && v == _bannerAd;
}

void BannerAd::LoadAd() {
    engine::AssertMainThread("first network BannerAd::LoadAd");
    if (_bannerAd) {
        _bannerAd->Destroy();
        _bannerAd = nullptr;
        loadedSubscription_.reset();
    }
    if (_adId.empty() || !_admobController.IsInitialized() || _isLoading || _isRecieveNoFill) return;
    // Offline: no view is made until the network is back; then this load is asked again.
    if (!_admobController.requestGate().Pass(weak_.GetLifetime(), [this] { LoadAd(); })) return;
    _isLoading = true;
    auto& sdk = _admobController.sdk();
    _bannerAd = sdk.CreateBannerView(_adId, platform::sim::AdSize::Banner, platform::sim::AdPosition::Bottom);
    // A view starts visible; one made after a failed refresh must not bring back a banner that a
    // page has hidden.
    if (isHidden_) _bannerAd->Hide();
    const std::weak_ptr<platform::sim::BannerView> weak = _bannerAd;
    const engine::Lifetime life = weak_.GetLifetime();
    auto* sdkp = &sdk;
    // On the SDK's thread these only hand their bodies to the main thread.
    loadedSubscription_ = _bannerAd->OnBannerAdLoaded().Subscribe([this, sdkp, life, weak] {
        sdkp->RunOnMainThread(life, [this, weak] {
            if (IsHeld(weak) && loadedSubscription_) OnLoaded();
        });
    });
    _bannerAd->OnBannerAdLoadFailed().Subscribe([this, sdkp, life, weak](LoadAdError error) {
        sdkp->RunOnMainThread(life, [this, weak, error] {
            if (!IsHeld(weak)) return;
            _isLoading = false;
            OnFailedToLoad(error).Forget();
        });
    });
    _bannerAd->LoadAd(platform::sim::AdRequest{});
}

void BannerAd::OnLoaded() {
    _isLoading = false;
    _retryDelayer.Reset();
    onLoadedEvent_.Invoke(*this);
    // Later automatic refreshes of this view do not raise OnLoadedEvent again.
    if (_bannerAd && loadedSubscription_) _bannerAd->OnBannerAdLoaded().Unsubscribe(*loadedSubscription_);
    loadedSubscription_.reset();
}

engine::Task<> BannerAd::OnFailedToLoad(LoadAdError error) {
    _admobController.log().Info("Admob banner ad LoadAdError message is " + error.message);
    if (error.code == platform::sim::kNoFillCode) {
        _isRecieveNoFill = true;
        co_return;
    }
    auto* sdk = &_admobController.sdk();
    const engine::Lifetime life = weak_.GetLifetime();
    try {
        co_await _retryDelayer.Wait(stop_.get_token());
    } catch (const engine::OperationCanceled&) {
        co_return;
    }
    sdk->RunOnMainThread(life, [this] { LoadAd(); });
}

void BannerAd::Show() {
    engine::AssertMainThread("first network BannerAd::Show");
    isHidden_ = false;
    if (_bannerAd) _bannerAd->Show();
}

void BannerAd::Hide() {
    engine::AssertMainThread("first network BannerAd::Hide");
    isHidden_ = true;
    if (_bannerAd) _bannerAd->Hide();
}

}  // namespace ads::first_network
