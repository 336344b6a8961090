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
#include "ads/IRewardAd.h"
#include "ads/first_network/FullScreenAdapter.h"

namespace ads::first_network {

class RewardAd final : public IRewardAd, public FullScreenAdapter {
public:
    RewardAd(std::string adId, AdmobController& admobController);

    void ShowAd(AdsCallback callback) override { FullScreenAdapter::ShowAd(std::move(callback)); }
    bool IsLoaded() override { return FullScreenAdapter::IsLoaded(); }
    void LoadAd() override { FullScreenAdapter::LoadAd(); }

private:
    void RequestAd(const std::string& adId, platform::sim::FirstNetworkSdk::LoadCallback callback) override;
    void SubscribeEvents(const Ad& ad) override;
    void ShowHeldAd(const Ad& ad) override;
    void HandleUserEarnedReward();
    void OnClosed();
};

}  // namespace ads::first_network
