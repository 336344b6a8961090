#pragma once
// AdmobController: the first ad network inside the app. It picks the ad unit ids (the sample ids
// in test mode, else the configured ones), creates one adapter per ad kind and the native ad pool
// and, when the network's initialization completes, starts the first load of each; every later
// load is the adapters' and the pool's own. Every load asks the app's AdRequestGate first, which
// holds it while the network cannot be reached.
//
// Threading:
// 1. Construction, Initialize and every accessor run on the main thread.
// 2. The SDK's initialization callback arrives on the SDK's thread; it is handed whole to the main
//    thread, so IsInitialized is written and read there only.
// 3. The app-state notices are raised on the main thread (the SDK hands them off).
#include <memory>
#include <string>

#include "ads/AdRequestGate.h"
#include "ads/AdmobParameters.h"
#include "ads/Event.h"
#include "ads/FirstNetwork.h"
#include "ads/TestAds.h"
#include "ads/first_network/AppOpenAdController.h"
#include "ads/first_network/BannerAd.h"
#include "ads/first_network/InterAd.h"
#include "ads/first_network/RewardAd.h"
#include "ads/native/NativeAdController.h"
#include "engine/WeakFactory.h"
#include "platform/sim/FirstNetworkSdk.h"

namespace engine {
class Scene;
class Logger;
}  // namespace engine

namespace ads::first_network {

class AdmobController final : public IFirstNetwork, private IAppStateNotifier {
public:
    // `requestGate` must outlive the controller.
    AdmobController(platform::sim::FirstNetworkSdk& sdk, engine::Scene& scene, const AdmobParameters& parameters,
                    TestAds testAds, AdRequestGate& requestGate);
    ~AdmobController() override;
    AdmobController(const AdmobController&) = delete;
    AdmobController& operator=(const AdmobController&) = delete;

    const AdmobParameters& Parameters() const { return parameters_; }
    first_network::BannerAd& BannerAd() { return *bannerAd_; }
    first_network::InterAd& InterAd() { return *interAd_; }
    first_network::RewardAd& RewardAd() { return *rewardAd_; }
    AppOpenAdController& AppOpenAd() { return *appOpenAd_; }
    native::NativeAdController& NativeAdController() { return *nativeAdController_; }
    bool IsInitialized() const { return isInitialized_; }

    // Asks the SDK to initialize; called once, after consent.
    void Initialize() override;

    // IFirstNetwork.
    IAppOpenAd& appOpenAd() override { return *appOpenAd_; }
    IBannerAd& bannerAd() override { return *bannerAd_; }
    IInterAd& interAd() override { return *interAd_; }
    IRewardAd& rewardAd() override { return *rewardAd_; }
    const AdmobParameters& parameters() const override { return parameters_; }
    IAppStateNotifier& appStateNotifier() override { return *this; }
    native::NativeAdController* nativeAdPool() override { return nativeAdController_.get(); }

    // What the adapters work with.
    platform::sim::FirstNetworkSdk& sdk() const { return sdk_; }
    engine::Scene& scene() const { return scene_; }
    engine::Logger& log() const;
    AdRequestGate& requestGate() const { return requestGate_; }

private:
    Event<AppState>& AppStateChanged() override { return appStateChanged_; }
    void OnInitializationComplete(platform::sim::InitializationStatus status);
    void LoadAd();

    platform::sim::FirstNetworkSdk& sdk_;
    engine::Scene& scene_;
    AdRequestGate& requestGate_;
    const AdmobParameters parameters_;
    std::unique_ptr<first_network::BannerAd> bannerAd_;
    std::unique_ptr<first_network::InterAd> interAd_;
    std::unique_ptr<first_network::RewardAd> rewardAd_;
    std::unique_ptr<native::NativeAdController> nativeAdController_;
    std::unique_ptr<AppOpenAdController> appOpenAd_;
    bool isInitialized_ = false;
    Event<AppState> appStateChanged_;
    SubscriptionId appStateSubscription_ = 0;
    engine::WeakFactory weak_;  // last: see WeakFactory.h
};

}  // namespace ads::first_network
