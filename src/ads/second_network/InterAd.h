#pragma once
// InterAd: the second network's interstitial adapter, placement "Interstitial_Android". A completed
// show (in any completion state) answers Watched, a failed one Error; a new load starts after every
// answer.
//
// Threading:
// 1. Main thread only: ShowAd is called there and the network calls back there.
// 2. The network holds this adapter weakly; create it with std::make_shared.
#include "ads/ContractAdapter.h"
#include "ads/IInterAd.h"
#include "ads/second_network/PlacementAd.h"

namespace ads::second_network {

class InterAd final : public ContractAdapter<IInterAd, PlacementAd> {
public:
    InterAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log, AdRequestGate& requestGate)
        : ContractAdapter(sdk, log, requestGate, "Interstitial_Android",
                          {"UnityAds inter ad failed to load: ", "UnityAds inter ad failed to show {0} {1}"},
                          AdsResult::Error) {}
};

}  // namespace ads::second_network
