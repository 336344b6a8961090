#include "platform/sim/BannerView.h"

#include "engine/SceneObject.h"
#include "engine/ThreadCheck.h"
#include "platform/sim/FirstNetworkSdk.h"

namespace platform::sim {

BannerView::BannerView(FirstNetworkSdk& sdk, std::string adUnitId, AdSize, AdPosition)
    : sdk_(sdk), adUnitId_(std::move(adUnitId)) {}

bool BannerView::destroyed() const {
    engine::MutexLock lock(mutex_);
    return destroyed_;
}

bool BannerView::visible() const {
    engine::MutexLock lock(mutex_);
    return visible_;
}

void BannerView::LoadAd(AdRequest) { Request(); }

void BannerView::Request() {
    sdk_.Record(AdKind::Banner, adUnitId_);
    LoadOutcome outcome = sdk_.outcomes_.NextLoad(Network::First, AdKind::Banner);
    // The outcome is drawn even for an empty id, and its latency is kept, so this failure arrives
    // as late as the drawn answer would have.
    if (adUnitId_.empty()) outcome = {false, 1, "Invalid request: the ad unit id is empty.", outcome.latency};
    sdk_.thread_.Post(outcome.latency, [self = shared_from_this(), outcome] {
        self->OnAnswered(outcome.filled, LoadAdError{outcome.message, outcome.code});
    });
}

void BannerView::ScheduleRefresh() {
    const double refresh = sdk_.outcomes_.settings().first.bannerRefresh;
    if (refresh <= 0) return;
    {
        engine::MutexLock lock(mutex_);
        if (destroyed_ || refreshPending_) return;
        refreshPending_ = true;
    }
    // The refresh's outcome is decided when it starts, so that scripts made meanwhile apply to it.
    sdk_.thread_.Post(refresh, [self = shared_from_this()] {
        {
            engine::MutexLock lock(self->mutex_);
            self->refreshPending_ = false;
            if (self->destroyed_) return;
        }
        self->Request();
    });
}

void BannerView::OnAnswered(bool filled, LoadAdError error) {
    {
        engine::MutexLock lock(mutex_);
        if (destroyed_) return;
        if (filled) hasLoaded_ = true;
    }
    if (filled) {
        sdk_.handoff_.Post([self = shared_from_this()] { self->Present(); });
        loaded_.Invoke();
    } else {
        loadFailed_.Invoke(error);
    }
    // While the view has an ad it refreshes itself; every refresh answers through the same events.
    // A failed load ends the refreshing: the view waits for its owner to load it again.
    if (filled) ScheduleRefresh();
}

void BannerView::Present() {
    bool visible = false;
    {
        engine::MutexLock lock(mutex_);
        if (destroyed_) return;
        visible = visible_;
    }
    if (strip_) return;
    const TestMode test = IsSampleAdUnit(adUnitId_) ? TestMode::On : TestMode::Off;
    strip_ = sdk_.presenter_.CreateBanner("Banner ad - first network", test,
                                          visible ? Visibility::Visible : Visibility::Hidden);
}

void BannerView::Show() {
    engine::AssertMainThread("BannerView::Show");
    {
        engine::MutexLock lock(mutex_);
        if (destroyed_) return;
        visible_ = true;
    }
    sdk_.presenter_.SetBannerVisibility(strip_, Visibility::Visible);
}

void BannerView::Hide() {
    engine::AssertMainThread("BannerView::Hide");
    {
        engine::MutexLock lock(mutex_);
        if (destroyed_) return;
        visible_ = false;
    }
    sdk_.presenter_.SetBannerVisibility(strip_, Visibility::Hidden);
}

void BannerView::Destroy() {
    engine::AssertMainThread("BannerView::Destroy");
    {
        engine::MutexLock lock(mutex_);
        destroyed_ = true;
    }
    sdk_.presenter_.RemoveBanner(strip_);
    strip_ = nullptr;
}

}  // namespace platform::sim
