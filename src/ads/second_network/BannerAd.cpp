#include "ads/second_network/BannerAd.h"

#include "ads/AdRequestGate.h"
#include "engine/Logger.h"
#include "engine/ThreadCheck.h"

namespace ads::second_network {

BannerAd::BannerAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log, AdRequestGate& requestGate)
    : sdk_(sdk), log_(log), requestGate_(requestGate) {}

void BannerAd::LoadAd() {
    engine::AssertMainThread("second network BannerAd::LoadAd");
    if (!sdk_.IsInitialized()) return;
    if (!requestGate_.Pass(weak_.GetLifetime(), [this] { LoadAd(); })) return;
    platform::sim::BannerLoadOptions options;
    options.loadCallback = engine::BindWeak(weak_.GetRef(this), &BannerAd::OnLoaded);
    options.errorCallback = engine::BindWeak(weak_.GetRef(this), &BannerAd::OnFailedToLoad);
    sdk_.SetBannerPosition(platform::sim::BannerPosition::BottomCenter);
    sdk_.LoadBanner(PlacementId, std::move(options));
}

void BannerAd::OnLoaded() {
    // Later loads end here. The flag is set after the event, so a listener that asks isLoaded()
    // during it still gets false.
    if (_isLoaded) return;
    onLoadedEvent_.Invoke(*this);
    _isLoaded = true;
}

void BannerAd::OnFailedToLoad(const std::string& message) {
    log_.Info("UnityAds banner ad failed to load: " + message);
}

void BannerAd::Show() {
    engine::AssertMainThread("second network BannerAd::Show");
    sdk_.ShowBanner(PlacementId);
}

void BannerAd::Hide() {
    engine::AssertMainThread("second network BannerAd::Hide");
    sdk_.HideBanner(platform::sim::BannerHide::Keep);
}

}  // namespace ads::second_network
