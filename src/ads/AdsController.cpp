#include "ads/AdsController.h"

#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/Logger.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/ThreadCheck.h"
#include "platform/Reachability.h"

namespace ads {

AdsController* AdsController::Instance() { return instance_.get(); }

// The binding is optional. This has to run before Awake, which hands the pointer to the request
// gate; a later change would not reach the gate.
void AdsController::Construct(engine::DiContainer& container) {
    if (container.HasBinding<platform::Reachability>()) _reachability = &container.Resolve<platform::Reachability>();
}

void AdsController::Awake() {
    // A second controller leaves before building anything. Its null waterfalls are what isInert()
    // tests, and they make its show requests answer NotReady and its banner calls do nothing.
    if (AdsController* existing = instance_.get(); existing && existing != this) return;  // stays inert
    instance_ = this;

    engine::Scene& scene = this->scene();
    _appOpenAdWaterfall = std::make_unique<AppOpenAdWaterfall>();
    _bannerAdWaterfall = std::make_unique<BannerAdWaterfall>(scene.mainThread());
    _interAdWaterfall = std::make_unique<InterAdWaterfall>();
    _rewardAdWaterfall = std::make_unique<RewardAdWaterfall>();
    _timer = std::make_unique<AdsTimer>(_adSettings.AdCoolDown, scene.clock());
    // Idle means input goes through, whatever state the blocking group was authored in.
    if (auto* group = _blockingImage.get()) group->blocksRaycasts = false;

    if (!_networkFactory)
        throw engine::NullReferenceError("AdsController: _networkFactory is not set, so no ad network is built");
    // Built before the context, which holds a reference to it and is passed to both networks.
    requestGate_ = std::make_unique<AdRequestGate>(_reachability, scene.scheduler());
    const NetworkContext context{scene, sceneObject(), *requestGate_};
    const TestAds testAds = ToTestAds(_adSettings.IsTestAds);
    _admobController = _networkFactory->CreateFirstNetwork(_adSettings.AdmobSettings, testAds, context);
    unityAdsController_ = _networkFactory->CreateSecondNetwork(_adSettings.UnityAdsSettings, testAds, context);

    _networkFactory->RequestConsent(context, [this, life = lifetime()] {
        if (life->alive) StartLoadingAds();
    });

    if (_admobController) {
        appStateNotifier_ = &_admobController->appStateNotifier();
        // The queue is captured on its own so that a notice on another thread need not reach
        // through the controller, which may be gone by then.
        appStateSubscription_ = appStateNotifier_->AppStateChanged().Subscribe(
            [this, life = lifetime(), queue = &scene.mainThread()](AppState state) {
                if (!engine::IsMainThread()) {
                    queue->Post(life, [this, state] { OnAppStateChanged(state); });
                } else if (life->alive) {
                    OnAppStateChanged(state);
                }
            });
    }
}

void AdsController::ShowPrivacyOptionsForm(std::function<void(std::optional<std::string> error)> onDismissed) {
    if (!_networkFactory || !requestGate_) {
        if (onDismissed) onDismissed("There is no ad network whose privacy choices could be shown.");
        return;
    }
    _networkFactory->ShowPrivacyOptions({scene(), sceneObject(), *requestGate_}, std::move(onDismissed));
}

void AdsController::OnDestroy() {
    // The notifier belongs to the first network, which is still alive here because members are
    // destroyed later. The pointer is null on an inert controller or without a first network.
    if (appStateNotifier_) appStateNotifier_->AppStateChanged().Unsubscribe(appStateSubscription_);
    appStateNotifier_ = nullptr;
}

void AdsController::StartLoadingAds() {
    engine::AssertMainThread("AdsController::StartLoadingAds");
    // The consent flow answers once; a second call would put every adapter in twice.
    if (isInert() || loadingStarted_) return;
    loadingStarted_ = true;
    // The order of these calls sets the priority: the first network's adapters enter each shared
    // waterfall ahead of the second's.
    AddAdmobToWaterfall();
    if (_admobController) _admobController->Initialize();
    AddUnityAdsToWaterfall();
    if (unityAdsController_) unityAdsController_->StartLoadingAds();
}

void AdsController::AddAdmobToWaterfall() {
    if (!_admobController) return;
    _appOpenAdWaterfall->AddLastToWaterfall(_admobController->appOpenAd());
    _bannerAdWaterfall->AddLastToWaterfall(_admobController->bannerAd());
    _interAdWaterfall->AddLastToWaterfall(_admobController->interAd());
    _rewardAdWaterfall->AddLastToWaterfall(_admobController->rewardAd());
}

// The second network adds no app-open ad, so that waterfall holds the first network's adapter
// alone.
void AdsController::AddUnityAdsToWaterfall() {
    if (!unityAdsController_) return;
    _bannerAdWaterfall->AddLastToWaterfall(unityAdsController_->bannerAd());
    _interAdWaterfall->AddLastToWaterfall(unityAdsController_->interAd());
    _rewardAdWaterfall->AddLastToWaterfall(unityAdsController_->rewardAd());
}

void AdsController::ShowInterAd(AdsCallback callback) { ShowFullScreen(_interAdWaterfall.get(), std::move(callback)); }
void AdsController::ShowAppOpenAd(AdsCallback callback) {
    ShowFullScreen(_appOpenAdWaterfall.get(), std::move(callback));
}
void AdsController::ShowRewardAd(AdsCallback callback) {
    ShowFullScreen(_rewardAdWaterfall.get(), std::move(callback));
}

template <class TWaterfall>
void AdsController::ShowFullScreen(TWaterfall* waterfall, AdsCallback callback) {
    engine::AssertMainThread("AdsController::Show...Ad");
    if (!waterfall || !_timer->IsTimerEnd() || _isAdsShowing) {
        std::move(callback).Run(AdsResult::NotReady);
        return;
    }

    // The show's answer is a OnceCallback, used up by its first arrival: an adapter cannot answer
    // twice, so a stale answer never ends a later show's freeze or starts a cooldown.
    auto finish = [this, life = lifetime(), user = std::move(callback)](AdsResult result) mutable {
        // Still frozen while it runs: a request from inside it is NotReady. The show ends however
        // the callback leaves; its failure then goes on to the frame loop's log.
        try {
            std::move(user).Run(result);
        } catch (...) {
            if (life->alive) AdsShowEnd(result);
            throw;
        }
        if (life->alive) AdsShowEnd(result);
    };
    AdsCallback combined = [finish = std::move(finish), queue = &scene().mainThread()](AdsResult result) mutable {
        if (engine::IsMainThread())
            finish(result);
        else
            queue->Post([finish = std::move(finish), result]() mutable { finish(result); });
    };

    AdsShowStart();
    waterfall->ShowAd(std::move(combined));
}

void AdsController::AdsShowStart() {
    _isAdsShowing = true;
    scene().mutableTime().timeScale = 0;
    if (auto* group = _blockingImage.get()) group->blocksRaycasts = true;
}

void AdsController::AdsShowEnd(AdsResult adsResult) {
    _isAdsShowing = false;
    // Only a watched ad starts the cooldown; after another result the timer is left as it was, so
    // the next request is not delayed by this one.
    if (adsResult == AdsResult::Watched) _timer->StartTimer();
    scene().mutableTime().timeScale = 1;
    if (auto* group = _blockingImage.get()) group->blocksRaycasts = false;
}

void AdsController::OnAppStateChanged(AppState state) {
    // Goes through the same gate as other shows, so returning to the foreground during a show or a
    // cooldown brings up nothing; the empty callback means nobody is told.
    if (state == AppState::Foreground) ShowAppOpenAd({});
}

void AdsController::ShowBanner() {
    if (_bannerAdWaterfall) _bannerAdWaterfall->Show();
}

void AdsController::HideBanner() {
    if (_bannerAdWaterfall) _bannerAdWaterfall->Hide();
}

}  // namespace ads
