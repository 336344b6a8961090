#pragma once
// BannerAd: the second network's banner, placement "Banner_Android", at the bottom centre of the
// screen. Only its first load raises OnLoadedEvent; a failed load is logged and not retried. While
// the network cannot be reached a load waits at the app's AdRequestGate instead of going out.
//
// Threading:
// 1. Main thread only: LoadAd, Show and Hide are called there, and the network calls the load
//    callbacks there (from its per-frame pump).
// 2. The callbacks hold this banner weakly; create it with std::make_shared.
#include <memory>
#include <string>

#include "ads/IBannerAd.h"
#include "engine/WeakFactory.h"
#include "platform/sim/SecondNetworkSdk.h"

namespace engine {
class Logger;
}

namespace ads {
class AdRequestGate;
}

namespace ads::second_network {

class BannerAd final : public IBannerAd {
public:
    static constexpr const char* PlacementId = "Banner_Android";

    // `requestGate` must outlive the banner.
    BannerAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log, AdRequestGate& requestGate);

    Event<IBannerAd&>& OnLoadedEvent() override { return onLoadedEvent_; }
    void LoadAd();
    void Show() override;
    void Hide() override;

    bool isLoaded() const { return _isLoaded; }

private:
    void OnLoaded();
    void OnFailedToLoad(const std::string& message);

    platform::sim::SecondNetworkSdk& sdk_;
    engine::Logger& log_;
    AdRequestGate& requestGate_;
    bool _isLoaded = false;
    Event<IBannerAd&> onLoadedEvent_;
    engine::WeakFactory weak_;  // last: see WeakFactory.h
};

}  // namespace ads::second_network
