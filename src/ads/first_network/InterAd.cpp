/*
 * Gives the shared full-screen adapter its interstitial steps: request, event subscription and
 * show. The show passes no reward handler, so the result comes from the events.
 */
#include "ads/first_network/InterAd.h"

#include "ads/first_network/AdmobController.h"

namespace ads::first_network {

InterAd::InterAd(std::string adId, AdmobController& admobController)
    : FullScreenAdapter(std::move(adId), admobController, "Admob inter ad LoadAdError message is ") {}

void InterAd::RequestAd(const std::string& adId, platform::sim::FirstNetworkSdk::LoadCallback callback) {
    sdk().LoadInterstitial(adId, platform::sim::AdRequest{}, std::move(callback));
}

void InterAd::SubscribeEvents(const Ad& ad) {
    SubscribeFullScreenEvents(ad, [this] { OnClosed(); });
}

void InterAd::ShowHeldAd(const Ad& ad) { ad->Show(); }

// Answers first, then loads, both in one body posted to the main thread.
void InterAd::OnClosed() { AnswerAndReload(AdsResult::Watched); }

}  // namespace ads::first_network
