#include "ads/SimNetworkFactory.h"

#include "ads/first_network/AdmobController.h"
#include "ads/first_network/ConsentFormRequester.h"
#include "ads/second_network/UnityAdsController.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace ads {

std::unique_ptr<IFirstNetwork> SimNetworkFactory::CreateFirstNetwork(const AdmobParameters& parameters, TestAds testAds,
                                                                     const NetworkContext& context) {
    // Construction does not start the SDK; that waits for Initialize on the returned controller.
    return std::make_unique<first_network::AdmobController>(firstSdk_, context.scene, parameters, testAds,
                                                            context.requestGate);
}

std::unique_ptr<ISecondNetwork> SimNetworkFactory::CreateSecondNetwork(const UnityAdsParameters& parameters,
                                                                       TestAds testAds, const NetworkContext& context) {
    // This controller takes just the scene's log, where the first network's takes the whole scene.
    return std::make_unique<second_network::UnityAdsController>(secondSdk_, context.scene.log(), parameters, testAds,
                                                                context.requestGate);
}

void SimNetworkFactory::RequestConsent(const NetworkContext& context, std::function<void()> onEnded) {
    // The requester lives on the ads controller's object and answers in its per-frame step.
    auto& requester =
        context.owner.AddComponent<first_network::ConsentFormRequester>(consent_, analytics_, &context.requestGate);
    requester.RequestConsent(std::move(onEnded));
}

void SimNetworkFactory::ShowPrivacyOptions(const NetworkContext& context,
                                           std::function<void(std::optional<std::string> error)> onDismissed) {
    auto* requester = context.owner.GetComponent<first_network::ConsentFormRequester>();
    if (!requester)
        requester = &context.owner.AddComponent<first_network::ConsentFormRequester>(consent_, analytics_,
                                                                                     &context.requestGate);
    requester->ShowPrivacyOptions(std::move(onDismissed));
}

}  // namespace ads
