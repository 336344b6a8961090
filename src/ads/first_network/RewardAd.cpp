#include "ads/first_network/RewardAd.h"

#include "ads/first_network/AdmobController.h"

namespace ads::first_network {

RewardAd::RewardAd(std::string adId, AdmobController& admobController)
    : FullScreenAdapter(std::move(adId), admobController, "Admob reward ad LoadAdError message is ") {}

void RewardAd::RequestAd(const std::string& adId, platform::sim::FirstNetworkSdk::LoadCallback callback) {
    sdk().LoadRewarded(adId, platform::sim::AdRequest{}, std::move(callback));
}

void RewardAd::SubscribeEvents(const Ad& ad) {
    // The closed event answers a close without the reward; after the reward the ad is no longer
    // held, so its closing is dropped.
    SubscribeFullScreenEvents(ad, [this] { OnClosed(); });
}

void RewardAd::ShowHeldAd(const Ad& ad) {
    const Handoff handoff = MakeHandoff();
    const std::weak_ptr<platform::sim::FullScreenAd> weak = ad;
    ad->Show([this, handoff, weak](platform::sim::Reward) {
        handoff([this, weak] {
            if (IsHeld(weak)) HandleUserEarnedReward();
        });
    });
}

void RewardAd::HandleUserEarnedReward() { AnswerAndReload(AdsResult::Watched); }

void RewardAd::OnClosed() { AnswerAndReload(AdsResult::NotWatched); }

}  // namespace ads::first_network
