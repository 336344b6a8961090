#pragma once
// A banner of one network, as the banner waterfall sees it.
#include "ads/Event.h"

namespace ads {

class IBannerAd {
public:
    virtual ~IBannerAd() = default;

    // Raised with the banner itself when it has loaded. It may be raised on the network's own
    // thread (subscribe and unsubscribe through the returned event).
    virtual Event<IBannerAd&>& OnLoadedEvent() = 0;
    // Makes the banner visible.
    virtual void Show() = 0;
    // Makes the banner invisible without destroying it.
    virtual void Hide() = 0;
};

}  // namespace ads
