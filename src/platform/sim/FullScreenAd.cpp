#include "platform/sim/FullScreenAd.h"

#include "engine/EnumNames.h"
#include "engine/ThreadCheck.h"
#include "platform/sim/FirstNetworkSdk.h"

namespace platform::sim {

namespace {
constexpr engine::EnumName<AdKind> kHeadlines[] = {
    {AdKind::Interstitial, "Interstitial ad"},
    {AdKind::Rewarded, "Rewarded ad"},
    {AdKind::AppOpen, "App open ad"},
};
}  // namespace

FullScreenAd::FullScreenAd(FirstNetworkSdk& sdk, AdKind kind, std::string adUnitId)
    : sdk_(sdk), kind_(kind), adUnitId_(std::move(adUnitId)) {}

bool FullScreenAd::CanShowAd() const {
    engine::MutexLock lock(mutex_);
    return state_ == State::Loaded && !destroyed_ && !expired_;
}

bool FullScreenAd::destroyed() const {
    engine::MutexLock lock(mutex_);
    return destroyed_;
}

void FullScreenAd::Destroy() {
    engine::MutexLock lock(mutex_);
    destroyed_ = true;
    onReward_ = nullptr;
}

void FullScreenAd::Expire() {
    engine::MutexLock lock(mutex_);
    expired_ = true;
}

void FullScreenAd::Show() { Show(nullptr); }

void FullScreenAd::Show(std::function<void(Reward)> onUserEarnedReward) {
    engine::AssertMainThread("FullScreenAd::Show");
    std::string failure;
    {
        engine::MutexLock lock(mutex_);
        if (destroyed_) return;  // a destroyed ad raises nothing
        if (state_ != State::Loaded)
            failure = "The ad has already been shown.";
        else if (expired_)
            failure = "The ad has expired.";
        state_ = State::Showing;
        onReward_ = std::move(onUserEarnedReward);
    }
    if (failure.empty() && sdk_.outcomes_.TakeShowFailure(Network::First, kind_))
        failure = "The ad failed to show full-screen content.";
    if (failure.empty()) {
        OverlayLook look{std::string(engine::NameIn(kHeadlines, kind_, "Ad")) + " - first network",
                         IsSampleAdUnit(adUnitId_) ? TestMode::On : TestMode::Off,
                         sdk_.outcomes_.settings().closeCountdown};
        auto self = shared_from_this();
        const bool shown = sdk_.presenter_.ShowFullScreen(
            std::move(look), [self] { self->OnCountdownEnded(); }, [self](CountdownState) { self->OnClosed(); });
        if (shown)
            sdk_.SetOnScreen(self);
        else
            failure = sdk_.presenter_.attached() ? "Another ad is on screen." : "There is no window to show the ad in.";
    }
    if (!failure.empty()) FailToShow(std::move(failure));
}

void FullScreenAd::FailToShow(std::string message) {
    {
        engine::MutexLock lock(mutex_);
        state_ = State::Failed;
        onReward_ = nullptr;
    }
    sdk_.thread_.Post(0, [self = shared_from_this(), message = std::move(message)] {
        if (!self->destroyed()) self->failed_.Invoke(AdError{message});
    });
}

void FullScreenAd::OnCountdownEnded() {
    if (kind_ != AdKind::Rewarded) return;
    sdk_.thread_.Post(0, [self = shared_from_this()] {
        std::function<void(Reward)> reward;
        {
            engine::MutexLock lock(self->mutex_);
            if (self->destroyed_) return;
            reward = std::move(self->onReward_);
            self->onReward_ = nullptr;
        }
        if (reward) reward(Reward{"coins", 10});
    });
}

void FullScreenAd::OnClosed() {
    {
        engine::MutexLock lock(mutex_);
        state_ = State::Closed;
    }
    sdk_.SetOnScreen(nullptr);
    sdk_.thread_.Post(0, [self = shared_from_this()] {
        if (!self->destroyed()) self->closed_.Invoke();
    });
}

}  // namespace platform::sim
