#pragma once
// What a native ad view needs of the scene's ads: the first network's pool, which fills it, and the
// disabler layer mask of the network's settings, which says what switches its click areas off.
#include <cstdint>

namespace ads::native {

class NativeAdController;

struct NativeAdSetup {
    NativeAdController* pool = nullptr;  // null: the view keeps its loading look
    std::uint32_t disablerLayerMask = 0;
};

// Read through the ads controller's single instance; empty without one (a scene without ads).
NativeAdSetup NativeAdSetupOfAdsController();

}  // namespace ads::native
