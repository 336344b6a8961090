#pragma once
// AdsController: the one place through which the app asks for ads.
//
// It makes itself the scene-wide single instance (Instance()), builds the four waterfalls, the
// cooldown timer, the AdRequestGate that holds ad loads while the network cannot be reached (over
// the container's reachability, when one is bound) and both networks (through the authored
// _networkFactory), and runs the consent flow; when that has ended, it fills the waterfalls (first
// network first) and starts both networks. A full-screen show passes a gate (cooldown over, no
// show in progress); while it runs the app is frozen: global time scale 0 and input blocked
// through _blockingImage.
//
// Threading:
// 1. Every public operation runs on the main thread.
// 2. Answers of a show and the app-state notices that arrive on another thread are handed to the
//    main thread (MainThreadQueue) before anything else happens.
#include <memory>
#include <optional>
#include <string>

#include "ads/AdRequestGate.h"
#include "ads/AdsResult.h"
#include "ads/AdsTimer.h"
#include "ads/AppOpenAdWaterfall.h"
#include "ads/AppStateNotifier.h"
#include "ads/BannerAdWaterfall.h"
#include "ads/FirstNetwork.h"
#include "ads/GeneralAdSettings.h"
#include "ads/InterAdWaterfall.h"
#include "ads/NetworkFactory.h"
#include "ads/RewardAdWaterfall.h"
#include "ads/SecondNetwork.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace platform {
class Reachability;
}

namespace ads {

class AdsController final : public engine::Component {
public:
    // Authored fields.
    GeneralAdSettings _adSettings;
    // Its blocksRaycasts is on while a full-screen show runs and off otherwise (also set off when
    // the controller wakes); it should cover the whole UI.
    engine::Ref<engine::ui::CanvasGroup> _blockingImage;
    // Builds the networks and runs the consent flow; without one the controller stays inert.
    std::unique_ptr<NetworkFactory> _networkFactory;

    // The single controller, or null before one has been created (or once it is destroyed).
    static AdsController* Instance();

    // The network controllers; null on an inert controller.
    IFirstNetwork* AdmobController() const { return _admobController.get(); }
    ISecondNetwork* UnityAdsController() const { return unityAdsController_.get(); }

    // Ask for a full-screen ad. `callback` may be empty; when given it is called exactly once,
    // at once or when the ad has ended.
    void ShowInterAd(AdsCallback callback);
    void ShowAppOpenAd(AdsCallback callback);
    void ShowRewardAd(AdsCallback callback);
    // Want the banner visible or invisible; never gated.
    void ShowBanner();
    void HideBanner();
    // Shows the consent form again on the user's request (the ad networks' privacy-options entry
    // point) and keeps the new answer. `onDismissed` runs once on the main thread, with no error
    // once the user has answered, or with the reason the form could not be shown.
    void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string> error)> onDismissed);
    // Fills the waterfalls and starts both networks; the consent flow's callback. Later calls
    // do nothing.
    void StartLoadingAds();

    bool isAdsShowing() const { return _isAdsShowing; }
    bool isInert() const { return !_interAdWaterfall; }
    const AdsTimer* timer() const { return _timer.get(); }

    void Construct(engine::DiContainer& container) override;
    void Awake() override;
    void OnDestroy() override;

private:
    template <class TWaterfall>
    void ShowFullScreen(TWaterfall* waterfall, AdsCallback callback);
    void AdsShowStart();
    void AdsShowEnd(AdsResult adsResult);
    void AddAdmobToWaterfall();
    void AddUnityAdsToWaterfall();
    void OnAppStateChanged(AppState state);

    platform::Reachability* _reachability = nullptr;
    // The networks' adapters ask it before every load, so it outlives them.
    std::unique_ptr<AdRequestGate> requestGate_;
    // The networks own the adapters the waterfalls point at, so they are declared before those
    // and destroyed after them.
    std::unique_ptr<IFirstNetwork> _admobController;
    std::unique_ptr<ISecondNetwork> unityAdsController_;
    std::unique_ptr<AppOpenAdWaterfall> _appOpenAdWaterfall;
    std::unique_ptr<BannerAdWaterfall> _bannerAdWaterfall;
    std::unique_ptr<InterAdWaterfall> _interAdWaterfall;
    std::unique_ptr<RewardAdWaterfall> _rewardAdWaterfall;
    std::unique_ptr<AdsTimer> _timer;
    bool _isAdsShowing = false;
    bool loadingStarted_ = false;
    IAppStateNotifier* appStateNotifier_ = nullptr;
    SubscriptionId appStateSubscription_ = 0;

    static inline engine::Ref<AdsController> instance_;
};

}  // namespace ads
