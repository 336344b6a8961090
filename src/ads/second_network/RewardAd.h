#pragma once
// RewardAd: the second network's rewarded adapter, placement "Rewarded_Android". A completed show (in any
// completion state) answers Watched, a failed one NotReady; a new load starts after every answer.
//
// Threading:
// 1. Main thread only: ShowAd is called there and the network calls back there.
// 2. The network holds this adapter weakly; create it with std::make_shared.
#include "ads/IRewardAd.h"
#include "ads/second_network/PlacementAd.h"

namespace ads::second_network {

class RewardAd final : public IRewardAd, public PlacementAd {
public:
    RewardAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log);

    void ShowAd(AdsCallback callback) override { PlacementAd::ShowAd(std::move(callback)); }
    bool IsLoaded() override { return PlacementAd::IsLoaded(); }
    void LoadAd() override { PlacementAd::LoadAd(); }
};

}  // namespace ads::second_network
