#pragma once
// NetworkFactory: the seam through which the ads controller builds both ad networks and runs the
// consent flow. The app's composition passes the real networks (simulated SDKs); tests pass fakes.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdmobParameters.h"
#include "ads/FirstNetwork.h"
#include "ads/SecondNetwork.h"
#include "ads/TestAds.h"
#include "ads/UnityAdsParameters.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace ads {

class AdRequestGate;

// Where the networks live: the scene gives the scheduler (back-off waits), the main-thread queue,
// the clock and the debug log; `owner` is the ads controller's object, which outlives them, as does
// `requestGate`, which every load of the networks asks first.
struct NetworkContext {
    engine::Scene& scene;
    engine::SceneObject& owner;
    AdRequestGate& requestGate;
};

class NetworkFactory {
public:
    virtual ~NetworkFactory() = default;

    // Builds the network without calling it yet. The parameters are copied if kept.
    virtual std::unique_ptr<IFirstNetwork> CreateFirstNetwork(const AdmobParameters& parameters, TestAds testAds,
                                                              const NetworkContext& context) = 0;
    virtual std::unique_ptr<ISecondNetwork> CreateSecondNetwork(const UnityAdsParameters& parameters, TestAds testAds,
                                                                const NetworkContext& context) = 0;
    // Runs the consent flow (a ConsentFormRequester on `context.owner`) and calls `onEnded`
    // exactly once, on the main thread, whatever the outcome.
    virtual void RequestConsent(const NetworkContext& context, std::function<void()> onEnded) = 0;
    // Shows the consent form again on the user's request and keeps the new answer; `onDismissed`
    // runs once on the main thread, with the reason when the form could not be shown.
    virtual void ShowPrivacyOptions(const NetworkContext& context,
                                    std::function<void(std::optional<std::string> error)> onDismissed) = 0;
};

}  // namespace ads
