#pragma once
// What the ads controller needs of the first ad network's controller: its four adapters, its
// start, its settings and the app-state notifier of its SDK. The real one wraps
// first_network::AdmobController; tests pass fakes.
#include "ads/AdmobParameters.h"
#include "ads/AppStateNotifier.h"
#include "ads/IAppOpenAd.h"
#include "ads/IBannerAd.h"
#include "ads/IInterAd.h"
#include "ads/IRewardAd.h"

namespace ads {

namespace native {
class NativeAdController;
}

class IFirstNetwork {
public:
    virtual ~IFirstNetwork() = default;

    virtual IAppOpenAd& appOpenAd() = 0;
    virtual IBannerAd& bannerAd() = 0;
    virtual IInterAd& interAd() = 0;
    virtual IRewardAd& rewardAd() = 0;
    // Starts the network; its adapters load when the initialization completes. Called once.
    virtual void Initialize() = 0;
    virtual const AdmobParameters& parameters() const = 0;
    virtual IAppStateNotifier& appStateNotifier() = 0;
    // The native ad pool; none on a network without native ads.
    virtual native::NativeAdController* nativeAdPool() { return nullptr; }
};

}  // namespace ads
