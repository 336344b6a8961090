#pragma once
// The first network's ad unit ids, one per ad kind. An empty id switches that kind off.
#include <string>

namespace ads {

struct AdmobKeys {
    std::string BannerAdId;
    std::string InterstitialAdId;
    std::string RewardedAdId;
    std::string NativeAdId;
    std::string AppOpenAdId;

    // The network's published sample ids, used for every kind when test ads are on.
    static const AdmobKeys TestKeys;
};

inline const AdmobKeys AdmobKeys::TestKeys{
    "ca-app-pub-3940256099942544/6300978111",  // banner
    "ca-app-pub-3940256099942544/1033173712",  // interstitial
    "ca-app-pub-3940256099942544/5224354917",  // rewarded
    "ca-app-pub-3940256099942544/2247696110",  // native
    "ca-app-pub-3940256099942544/9257395921",  // app-open
};

}  // namespace ads
