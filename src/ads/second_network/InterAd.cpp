/*
 * Hands PlacementAd the placement, log texts and failed-show answer of the interstitial; loading
 * and showing are done there.
 */
#include "ads/second_network/InterAd.h"

namespace ads::second_network {

InterAd::InterAd(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log)
    : PlacementAd(sdk, log, "Interstitial_Android",
                  {"UnityAds inter ad failed to load: ", "UnityAds inter ad failed to show {0} {1}"},
                  AdsResult::Error) {}

}  // namespace ads::second_network
