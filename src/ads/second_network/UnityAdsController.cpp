/*
 * Creates the three ad adapters and starts the network, whose reply decides whether they load.
 * StartLoadingAds gives the SDK a listener object; success comes back through it and asks each
 * adapter for a load, while failure is only logged and leaves them unloaded.
 */
#include "ads/second_network/UnityAdsController.h"

#include <fmt/format.h>

#include "engine/Logger.h"
#include "engine/ThreadCheck.h"

namespace ads::second_network {

// The network's initialization listener, forwarding to the controller that owns it.
class UnityAdsController::Listener final : public platform::sim::IInitializationListener {
public:
    // The reference to the owner is plain and unchecked, so the listener must not be called once
    // its controller is destroyed.
    explicit Listener(UnityAdsController& owner) : owner_(owner) {}
    void OnInitializationComplete() override { owner_.OnInitializationComplete(); }
    void OnInitializationFailed(platform::sim::InitializationError error, const std::string& message) override {
        owner_.OnInitializationFailed(error, message);
    }

private:
    UnityAdsController& owner_;
};

// The parameters are copied, but the SDK and the logger are kept by reference and must outlive the
// controller. The listener receives `*this` before construction has ended, which works because it
// only stores the reference.
UnityAdsController::UnityAdsController(platform::sim::SecondNetworkSdk& sdk, engine::Logger& log,
                                       const UnityAdsParameters& parameters, TestAds testAds,
                                       AdRequestGate& requestGate)
    : sdk_(sdk),
      log_(log),
      parameters_(parameters),
      _isTestAd(testAds == TestAds::Yes),
      bannerAd_(std::make_shared<second_network::BannerAd>(sdk, log, requestGate)),
      interAd_(std::make_shared<second_network::InterAd>(sdk, log, requestGate)),
      rewardAd_(std::make_shared<second_network::RewardAd>(sdk, log, requestGate)),
      listener_(std::make_shared<Listener>(*this)) {}

void UnityAdsController::StartLoadingAds() {
    engine::AssertMainThread("UnityAdsController::StartLoadingAds");
    // No adapter is asked to load here, as that waits for OnInitializationComplete.
    sdk_.Initialize(parameters_.GameId, _isTestAd ? platform::sim::TestMode::On : platform::sim::TestMode::Off,
                    listener_);
}

void UnityAdsController::OnInitializationComplete() {
    bannerAd_->LoadAd();
    interAd_->LoadAd();
    rewardAd_->LoadAd();
}

void UnityAdsController::OnInitializationFailed(platform::sim::InitializationError error, const std::string& message) {
    log_.Info(fmt::format("Unity Ads Initialization Failed: {0} - {1}", platform::sim::ToString(error), message));
}

}  // namespace ads::second_network
