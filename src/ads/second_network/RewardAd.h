#pragma once
// RewardAd: the second network's rewarded adapter, placement "Rewarded_Android". A completed show
// (in any completion state) answers Watched, a failed one NotReady; a new load starts after every
// answer.
//
// Threading:
// 1. Main thread only: ShowAd is called there and the network calls back there.
// 2. The network holds this adapter weakly; create it with std::make_shared.
#include "ads/ContractAdapter.h"
#include "ads/IRewardAd.h"
#include "ads/second_network/PlacementAd.h"

namespace ads::second_network {

class RewardAd final : public ContractAdapter<IRewardAd, PlacementAd> {
public:
    RewardAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log, AdRequestGate& requestGate)
        : ContractAdapter(sdk, log, requestGate, "Rewarded_Android",
                          {"UnityAds reward ad failed to load: ", "UnityAds reward ad failed to show {0} {1}"},
                          AdsResult::NotReady) {}
};

}  // namespace ads::second_network
