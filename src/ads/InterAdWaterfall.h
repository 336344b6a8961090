#pragma once
#include "ads/FullScreenAdWaterfall.h"
#include "ads/IInterAd.h"

namespace ads {

// Interstitials of both networks, first network first.
class InterAdWaterfall final : public FullScreenAdWaterfall<IInterAd> {
public:
    // `callback` may be empty; it is handed on unchanged to the adapter that serves.
    void ShowAd(AdsCallback callback) { ServeFirstLoaded(std::move(callback)); }
};

}  // namespace ads
