#pragma once
// What the ads controller needs of the second ad network's controller: its three adapters (it has
// no app-open ad), its start and its settings. The real one wraps second_network::UnityAdsController.
#include "ads/IBannerAd.h"
#include "ads/IInterAd.h"
#include "ads/IRewardAd.h"
#include "ads/UnityAdsParameters.h"

namespace ads {

class ISecondNetwork {
public:
    virtual ~ISecondNetwork() = default;

    virtual IBannerAd& bannerAd() = 0;
    virtual IInterAd& interAd() = 0;
    virtual IRewardAd& rewardAd() = 0;
    // Initializes the network; its adapters load when that completes. Called once.
    virtual void StartLoadingAds() = 0;
    virtual const UnityAdsParameters& parameters() const = 0;
};

}  // namespace ads
