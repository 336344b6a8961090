/*
 * Tracks one load per banner and applies the wanted visibility to it. Each added banner gets a
 * subscription record; its first loaded event retires that record and leads, on the main thread,
 * to OnLoadedBanner, which picks the banner that Show and Hide drive from then on.
 */
#include "ads/BannerAdWaterfall.h"

#include "engine/MainThreadQueue.h"
#include "engine/ThreadCheck.h"

namespace ads {

BannerAdWaterfall::BannerAdWaterfall(engine::MainThreadQueue& mainThread) : mainThread_(mainThread) {}

BannerAdWaterfall::~BannerAdWaterfall() {
    // A handled record has already been unsubscribed by its own handler, so only the pending ones
    // are left to remove.
    for (auto& sub : _bannerAds)
        if (!sub->handled.load()) sub->ad->OnLoadedEvent().Unsubscribe(sub->id.load());
}

void BannerAdWaterfall::AddLastToWaterfall(IBannerAd& ad) {
    auto sub = std::make_shared<Subscription>();
    sub->ad = &ad;
    _bannerAds.push_back(sub);
    // The handler holds the subscription weakly: the waterfall owns it.
    std::weak_ptr<Subscription> weak = sub;
    sub->id =
        ad.OnLoadedEvent().Subscribe([this, weak, life = weak_.GetLifetime(), queue = &mainThread_](IBannerAd& loaded) {
            auto s = weak.lock();
            // The exchange lets exactly one raise through, even if two threads arrive together.
            if (!s || s->handled.exchange(true)) return;
            s->ad->OnLoadedEvent().Unsubscribe(s->id.load());
            if (engine::IsMainThread()) {
                OnLoadedBanner(loaded);
            } else {
                IBannerAd* banner = &loaded;
                queue->Post(life, [this, banner] { OnLoadedBanner(*banner); });
            }
        });
}

void BannerAdWaterfall::OnLoadedBanner(IBannerAd& loadedBanner) {
    if (!_firstLoadedBanner) _firstLoadedBanner = &loadedBanner;
    if (_isShow)
        loadedBanner.Show();
    else
        loadedBanner.Hide();
}

void BannerAdWaterfall::Show() {
    // Stored even while no banner has loaded, so that OnLoadedBanner can apply the wish when one
    // arrives.
    _isShow = true;
    if (_firstLoadedBanner) _firstLoadedBanner->Show();
}

void BannerAdWaterfall::Hide() {
    _isShow = false;
    if (_firstLoadedBanner) _firstLoadedBanner->Hide();
}

}  // namespace ads
