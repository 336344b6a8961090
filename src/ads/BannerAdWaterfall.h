#pragma once
// Banners of both networks. The banner that loads first is the one Show and Hide drive for the
// rest of the run; a banner that loads later is shown or hidden once, by the wanted visibility
// at that moment.
//
// Threading:
// 1. AddLastToWaterfall, Show and Hide run on the main thread.
// 2. A banner may raise its loaded event on its network's thread. The handler unsubscribes there
//    at once (each banner is handled once), then runs the rest on the main thread: directly when
//    raised there, else through the MainThreadQueue in the next frame. So _firstLoadedBanner and
//    _isShow are only touched on the main thread, and the banners' Show/Hide are only called there.
#include <atomic>
#include <list>
#include <memory>

#include "ads/IBannerAd.h"
#include "engine/WeakFactory.h"

namespace engine {
class MainThreadQueue;
}

namespace ads {

class BannerAdWaterfall {
public:
    explicit BannerAdWaterfall(engine::MainThreadQueue& mainThread);
    // Unsubscribes from the banners that have not loaded yet; they must still exist.
    ~BannerAdWaterfall();
    BannerAdWaterfall(const BannerAdWaterfall&) = delete;
    BannerAdWaterfall& operator=(const BannerAdWaterfall&) = delete;

    // Appends `ad` at the lowest priority so far and listens for its first load.
    void AddLastToWaterfall(IBannerAd& ad);
    // Want the banner visible / invisible.
    void Show();
    void Hide();

    IBannerAd* firstLoadedBanner() const { return _firstLoadedBanner; }
    bool isShow() const { return _isShow; }
    std::size_t size() const { return _bannerAds.size(); }

private:
    struct Subscription {
        IBannerAd* ad = nullptr;
        std::atomic<SubscriptionId> id{0};
        std::atomic<bool> handled{false};
    };
    void OnLoadedBanner(IBannerAd& loadedBanner);

    engine::MainThreadQueue& mainThread_;
    std::list<std::shared_ptr<Subscription>> _bannerAds;
    IBannerAd* _firstLoadedBanner = nullptr;
    bool _isShow = true;
    // Receiver of the hand-offs: gone with the waterfall, so a late one is dropped. Last: see
    // WeakFactory.h.
    engine::WeakFactory weak_;
};

}  // namespace ads
