#pragma once
// What the three full-screen contracts share. They stay separate types (IInterAd, IRewardAd,
// IAppOpenAd) so that an adapter cannot end up in the waterfall of another kind.
//
// Threading: ShowAd, IsLoaded and LoadAd are called on the main thread. An adapter answers each
// ShowAd exactly once through its callback, on the main thread.
#include "ads/AdsResult.h"

namespace ads {

class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;

    // Shows the loaded ad; `callback` may be empty. Without a ready ad the answer is NotReady, at once.
    virtual void ShowAd(AdsCallback callback) = 0;
    // An ad is ready to be shown now.
    virtual bool IsLoaded() = 0;
    // Starts loading an ad if the adapter's own conditions allow it.
    virtual void LoadAd() = 0;
};

}  // namespace ads
