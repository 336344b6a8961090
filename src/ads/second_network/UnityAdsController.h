#pragma once
// UnityAdsController: the second ad network inside the app. It creates the three adapters and,
// once started, initializes the network with the configured game id (in test mode when test ads
// are on); when that completes the adapters load.
//
// Threading:
// 1. Main thread only; the network calls its initialization listener there (from its per-frame
//    pump), and the adapters act directly in the network's calls.
// 2. The network holds the listener weakly: a controller that is gone hears nothing.
#include <memory>
#include <string>

#include "ads/SecondNetwork.h"
#include "ads/TestAds.h"
#include "ads/UnityAdsParameters.h"
#include "ads/second_network/BannerAd.h"
#include "ads/second_network/InterAd.h"
#include "ads/second_network/RewardAd.h"
#include "platform/sim/SecondNetworkSdk.h"

namespace engine {
class Logger;
}

namespace ads::second_network {

class UnityAdsController final : public ISecondNetwork {
public:
    // `requestGate`, which every load asks first, must outlive the controller.
    UnityAdsController(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log, const UnityAdsParameters& parameters,
                       TestAds testAds, AdRequestGate& requestGate);

    const UnityAdsParameters& Parameters() const { return parameters_; }
    second_network::BannerAd& BannerAd() { return *bannerAd_; }
    second_network::InterAd& InterAd() { return *interAd_; }
    second_network::RewardAd& RewardAd() { return *rewardAd_; }

    void StartLoadingAds() override;
    void OnInitializationComplete();
    void OnInitializationFailed(platform::sim::InitializationError error, const std::string& message);

    // ISecondNetwork.
    IBannerAd& bannerAd() override { return *bannerAd_; }
    IInterAd& interAd() override { return *interAd_; }
    IRewardAd& rewardAd() override { return *rewardAd_; }
    const UnityAdsParameters& parameters() const override { return parameters_; }

private:
    class Listener;

    platform::sim::SecondNetworkSdk& sdk_;
    engine::Logger& log_;
    const UnityAdsParameters parameters_;
    const bool _isTestAd;
    std::shared_ptr<second_network::BannerAd> bannerAd_;
    std::shared_ptr<second_network::InterAd> interAd_;
    std::shared_ptr<second_network::RewardAd> rewardAd_;
    std::shared_ptr<platform::sim::IInitializationListener> listener_;
};

}  // namespace ads::second_network
