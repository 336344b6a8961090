/*
 * Gives the shared full-screen adapter its app-open steps: the SDK request to send, the events to
 * listen to and the way to show.
 */
#include "ads/first_network/AppOpenAdController.h"

#include "ads/first_network/AdmobController.h"

namespace ads::first_network {

AppOpenAdController::AppOpenAdController(std::string adId, AdmobController& admobController)
    : FullScreenAdapter(std::move(adId), admobController, "Admob app open ad LoadAdError message is ") {}

void AppOpenAdController::RequestAd(const std::string& adId, platform::sim::FirstNetworkSdk::LoadCallback callback) {
    sdk().LoadAppOpen(adId, platform::sim::AdRequest{}, std::move(callback));
}

void AppOpenAdController::SubscribeEvents(const Ad& ad) {
    SubscribeFullScreenEvents(ad, [this] { OnClosed(); });
}

void AppOpenAdController::ShowHeldAd(const Ad& ad) { ad->Show(); }

// Closing alone counts as Watched; the reload that follows the answer destroys the closed ad
// first.
void AppOpenAdController::OnClosed() { AnswerAndReload(AdsResult::Watched); }

}  // namespace ads::first_network
