#pragma once
// BannerAd: the second network's banner, placement "Banner_Android", at the bottom centre of the
// screen. Only its first load raises OnLoadedEvent; a failed load is logged and not retried.
//
// Threading:
// 1. Main thread only: LoadAd, Show and Hide are called there, and the network calls the load
//    callbacks there (from its per-frame pump).
// 2. The callbacks hold this banner weakly; create it with std::make_shared.
#include <memory>
#include <string>

#include "ads/IBannerAd.h"
#include "platform/sim/SecondNetworkSdk.h"

namespace engine {
class Logger;
}

namespace ads::second_network {

class BannerAd final : public IBannerAd, public std::enable_shared_from_this<BannerAd> {
public:
    static constexpr const char* PlacementId = "Banner_Android";

    BannerAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log);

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
    bool _isLoaded = false;
    Event<IBannerAd&> onLoadedEvent_;
};

}  // namespace ads::second_network
