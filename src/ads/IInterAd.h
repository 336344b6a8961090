#pragma once
// An interstitial ad adapter of one network.
#include "ads/IFullScreenAd.h"

namespace ads {

class IInterAd : public IFullScreenAd {};

}  // namespace ads
