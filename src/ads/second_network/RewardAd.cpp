/*
 * Hands PlacementAd the rewarded placement's name, its two message templates and NotReady as the
 * answer for a failed show.
 */
#include "ads/second_network/RewardAd.h"

namespace ads::second_network {

RewardAd::RewardAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log)
    : PlacementAd(sdk, log, "Rewarded_Android",
                  {"UnityAds reward ad failed to load: ", "UnityAds reward ad failed to show {0} {1}"},
                  AdsResult::NotReady) {}

}  // namespace ads::second_network
