#pragma once
// SimNetworkFactory: builds the app's real ad networks — the first network's AdmobController, the
// second network's UnityAdsController and the first network's consent flow — on the simulated
// SDKs. The app's composition creates one and hands it to AdsController._networkFactory; the SDKs
// and the analytics client must outlive the ads controller.
#include "ads/NetworkFactory.h"

namespace platform {
class Analytics;
}
namespace platform::sim {
class ConsentSdk;
class FirstNetworkSdk;
class SecondNetworkSdk;
}  // namespace platform::sim

namespace ads {

class SimNetworkFactory final : public NetworkFactory {
public:
    SimNetworkFactory(platform::sim::FirstNetworkSdk& firstSdk, platform::sim::SecondNetworkSdk& secondSdk,
                      platform::sim::ConsentSdk& consent, platform::Analytics& analytics)
        : firstSdk_(firstSdk), secondSdk_(secondSdk), consent_(consent), analytics_(analytics) {}

    std::unique_ptr<IFirstNetwork> CreateFirstNetwork(const AdmobParameters& parameters, TestAds testAds,
                                                      const NetworkContext& context) override;
    std::unique_ptr<ISecondNetwork> CreateSecondNetwork(const UnityAdsParameters& parameters, TestAds testAds,
                                                        const NetworkContext& context) override;
    void RequestConsent(const NetworkContext& context, std::function<void()> onEnded) override;
    void ShowPrivacyOptions(const NetworkContext& context,
                            std::function<void(std::optional<std::string> error)> onDismissed) override;

private:
    platform::sim::FirstNetworkSdk& firstSdk_;
    platform::sim::SecondNetworkSdk& secondSdk_;
    platform::sim::ConsentSdk& consent_;
    platform::Analytics& analytics_;
};

}  // namespace ads
