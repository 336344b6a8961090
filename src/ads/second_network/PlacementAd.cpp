#include "ads/second_network/PlacementAd.h"

#include <fmt/format.h>

#include "ads/AdRequestGate.h"
#include "engine/Logger.h"
#include "engine/ThreadCheck.h"

namespace ads::second_network {

PlacementAd::PlacementAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log, AdRequestGate& requestGate,
                         std::string placementId, Texts texts, AdsResult answerToFailedShow)
    : PlacementId(std::move(placementId)),
      sdk_(sdk),
      log_(log),
      requestGate_(requestGate),
      texts_(std::move(texts)),
      answerToFailedShow_(answerToFailedShow) {}

void PlacementAd::LoadAd() {
    engine::AssertMainThread("second network LoadAd");
    if (!sdk_.IsInitialized()) return;
    // Cleared first: the ad shown last is used up, also while the next load waits for the network.
    SetIsLoaded(false);
    if (!requestGate_.Pass(weak_.GetLifetime(), [this] { LoadAd(); })) return;
    sdk_.Load(PlacementId, weak_from_this());
}

void PlacementAd::OnAdLoaded(const std::string&) { SetIsLoaded(true); }

void PlacementAd::OnAdFailedToLoad(const std::string&, platform::sim::LoadError, const std::string& message) {
    SetIsLoaded(false);
    log_.Info(texts_.failedToLoad + message);
}

void PlacementAd::ShowAd(AdsCallback callback) {
    engine::AssertMainThread("second network ShowAd");
    _callback = std::move(callback);
    if (IsLoaded())
        sdk_.Show(PlacementId, weak_from_this());
    else
        OnAdResult(AdsResult::NotReady);
}

void PlacementAd::OnShowStart(const std::string&) {}

void PlacementAd::OnShowClick(const std::string&) {}

void PlacementAd::OnShowComplete(const std::string&, platform::sim::ShowCompletionState) {
    OnAdResult(AdsResult::Watched);
}

void PlacementAd::OnShowFailure(const std::string&, platform::sim::ShowError error, const std::string& message) {
    // The pattern is known only at run time, so fmt::runtime is needed to pass fmt's compile-time
    // format check.
    log_.Info(fmt::format(fmt::runtime(texts_.failedToShow), platform::sim::ToString(error), message));
    OnAdResult(answerToFailedShow_);
}

void PlacementAd::OnAdResult(AdsResult result) {
    AdsCallback callback = std::move(_callback);
    _callback = nullptr;
    std::move(callback).Run(result);
    LoadAd();
}

}  // namespace ads::second_network
