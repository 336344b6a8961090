#pragma once
// An rewarded ad adapter of one network.
#include "ads/IFullScreenAd.h"

namespace ads {

class IRewardAd : public IFullScreenAd {};

}  // namespace ads
