#pragma once
#include "ads/FullScreenAdWaterfall.h"
#include "ads/IRewardAd.h"

namespace ads {

// Rewarded ads of both networks, first network first.
class RewardAdWaterfall final : public FullScreenAdWaterfall<IRewardAd> {
public:
    // `callback` may be empty; it is handed on unchanged to the adapter that serves.
    void ShowAd(AdsCallback callback) { ServeFirstLoaded(std::move(callback)); }
};

}  // namespace ads
