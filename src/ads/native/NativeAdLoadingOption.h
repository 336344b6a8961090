#pragma once
// How a native ad view looks while it waits for its ad.
namespace ads::native {

enum class NativeAdLoadingOption {
    SetActive = 0,      // inactive (takes no room) until filled
    SetVisibility = 1,  // fully transparent (keeps its room) until filled
};

}  // namespace ads::native
