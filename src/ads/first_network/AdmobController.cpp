/*
 * Owns the first network's five ad objects and takes them from construction to their first load.
 * Initialize starts the SDK, whose completion is passed to the main thread, marks the controller
 * initialized and then posts LoadAd for all five. App-state notices from the SDK are translated
 * and raised again on the controller's own event. Work that may arrive late carries the
 * controller's lifetime, so it is dropped once the controller is gone.
 */
#include "ads/first_network/AdmobController.h"

#include "engine/Scene.h"
#include "engine/ThreadCheck.h"

namespace ads::first_network {

AdmobController::AdmobController(platform::sim::FirstNetworkSdk& sdk, engine::Scene& scene,
                                 const AdmobParameters& parameters, TestAds testAds, AdRequestGate& requestGate)
    : sdk_(sdk), scene_(scene), requestGate_(requestGate), parameters_(parameters) {
    engine::AssertMainThread("AdmobController");
    const AdmobKeys& keys = parameters_.ChooseKeys(testAds);
    // The ad objects receive *this while the constructor still runs: the members from the
    // initializer list are set by now, but ad objects created further down are still null.
    bannerAd_ = std::make_unique<first_network::BannerAd>(keys.BannerAdId, *this);
    interAd_ = std::make_unique<first_network::InterAd>(keys.InterstitialAdId, *this);
    rewardAd_ = std::make_unique<first_network::RewardAd>(keys.RewardedAdId, *this);
    nativeAdController_ = std::make_unique<native::NativeAdController>(keys.NativeAdId, *this);
    appOpenAd_ = std::make_unique<AppOpenAdController>(keys.AppOpenAdId, *this);
    // The SDK raises these on the main thread already; they go on to the ads controller as they are.
    appStateSubscription_ = sdk_.AppStateChanged().Subscribe([this,
                                                              life = weak_.GetLifetime()](platform::sim::AppState s) {
        // Checked before any member is touched, because a notice may still arrive when the
        // controller is gone.
        if (!life->alive) return;
        appStateChanged_.Invoke(s == platform::sim::AppState::Foreground ? AppState::Foreground : AppState::Background);
    });
}

// The SDK must still exist at this point, since the subscription is removed through it.
AdmobController::~AdmobController() { sdk_.AppStateChanged().Unsubscribe(appStateSubscription_); }

engine::Logger& AdmobController::log() const { return scene_.log(); }

void AdmobController::Initialize() {
    engine::AssertMainThread("AdmobController::Initialize");
    // On the SDK's thread: only the hand-off, which drops the call if this controller is gone.
    sdk_.Initialize([this, sdk = &sdk_, life = weak_.GetLifetime()](platform::sim::InitializationStatus status) {
        // Goes through the captured sdk pointer, because reading sdk_ would need this, which may
        // no longer exist on this thread's call.
        sdk->RunOnMainThread(life, [this, status] { OnInitializationComplete(status); });
    });
}

void AdmobController::OnInitializationComplete(platform::sim::InitializationStatus) {
    // Set before the loads are posted, so they find the controller initialized. The status is not
    // examined: completion alone leads to loading.
    isInitialized_ = true;
    sdk_.RunOnMainThread(weak_.GetLifetime(), [this] { LoadAd(); });
}

void AdmobController::LoadAd() {
    appOpenAd_->LoadAd();
    bannerAd_->LoadAd();
    interAd_->LoadAd();
    rewardAd_->LoadAd();
    nativeAdController_->LoadAd();
}

}  // namespace ads::first_network
