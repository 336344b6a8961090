#pragma once
// What the native ad pool needs of a view waiting for an ad: the one call that fills it.
#include <memory>

#include "platform/sim/NativeAd.h"

namespace ads::native {

class INativeAdView {
public:
    virtual ~INativeAdView() = default;
    // Ends the view's loading look and shows the ad; called once, on the main thread.
    virtual void SetFill(std::shared_ptr<platform::sim::NativeAd> nativeAd) = 0;
};

}  // namespace ads::native
