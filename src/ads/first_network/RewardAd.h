#pragma once
// RewardAd: the first network's rewarded adapter. A show is answered Watched when the reward has
// been earned, NotWatched when the ad is closed without it (so the ads controller is never left
// waiting), and Error when it fails to display; then the next ad loads. Each show is answered
// once: once the reward has answered, the ad is destroyed and its closing says nothing more.
//
// Threading (in full in FullScreenAdapter.h):
// 1. ShowAd, IsLoaded and LoadAd run on the main thread.
// 2. The SDK's callbacks come on its own thread and only hand their whole bodies to the main
//    thread; every field is touched there only, without a lock.
// 3. Answers and the reloads after them run on the main thread, the frame after the SDK's event.
#include "ads/ContractAdapter.h"
#include "ads/IRewardAd.h"
#include "ads/first_network/FullScreenAdapter.h"

namespace ads::first_network {

class RewardAd final : public ContractAdapter<IRewardAd, FullScreenAdapter> {
public:
    RewardAd(std::string adId, AdmobController& admobController)
        : ContractAdapter(std::move(adId), admobController,
                          {&platform::sim::FirstNetworkSdk::LoadRewarded, "Admob reward ad LoadAdError message is ",
                           FullScreenKind::WatchedOn::Reward}) {}
};

}  // namespace ads::first_network
