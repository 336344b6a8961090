#pragma once
// InterAd: the second network's interstitial adapter, placement "Interstitial_Android". A completed show (in any
// completion state) answers Watched, a failed one Error; a new load starts after every answer.
//
// Threading:
// 1. Main thread only: ShowAd is called there and the network calls back there.
// 2. The network holds this adapter weakly; create it with std::make_shared.
#include "ads/IInterAd.h"
#include "ads/second_network/PlacementAd.h"

namespace ads::second_network {

class InterAd final : public IInterAd, public PlacementAd {
public:
    InterAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log);

    void ShowAd(AdsCallback callback) override { PlacementAd::ShowAd(std::move(callback)); }
    bool IsLoaded() override { return PlacementAd::IsLoaded(); }
    void LoadAd() override { PlacementAd::LoadAd(); }
};

}  // namespace ads::second_network
