#pragma once
// BannerAd: the first network's banner adapter. It holds one banner view at the bottom of the
// screen; a failed load (of the first load or of a later automatic refresh) is logged and, unless
// the network answered "no fill", retried after the back-off with a new view. Only the view's
// first load raises OnLoadedEvent. While the network cannot be reached a load waits at the app's
// AdRequestGate instead of going out.
//
// Threading:
// 1. LoadAd, Show and Hide run on the main thread (checked in debug builds).
// 2. The view's loaded and load-failed events arrive on the SDK's thread; each hands its whole
//    body to the main thread, so _isLoading, the held view, the retry counter and
//    _isRecieveNoFill are touched on the main thread only, and OnLoadedEvent is raised there.
// 3. An event of a view the adapter no longer holds is dropped (it was raised before the view
//    was destroyed); so is a loaded event that comes after the first (a refresh).
// 4. The reload after a back-off wait is posted to the main thread again; a destroyed adapter
//    drops what is still on its way and ends its wait.
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "ads/IBannerAd.h"
#include "ads/RequestRetryDelayer.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/WeakFactory.h"
#include "platform/sim/BannerView.h"
#include "platform/sim/FirstNetworkTypes.h"

namespace ads::first_network {

class AdmobController;

class BannerAd final : public IBannerAd {
public:
    BannerAd(std::string adId, AdmobController& admobController);
    ~BannerAd() override;
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    Event<IBannerAd&>& OnLoadedEvent() override { return onLoadedEvent_; }
    void Show() override;
    void Hide() override;
    void LoadAd();

    // For tests and the debug view.
    bool isLoading() const { return _isLoading; }
    bool isRecieveNoFill() const { return _isRecieveNoFill; }
    const std::shared_ptr<platform::sim::BannerView>& view() const { return _bannerAd; }

private:
    using View = std::shared_ptr<platform::sim::BannerView>;
    bool IsHeld(const std::weak_ptr<platform::sim::BannerView>& view) const;
    void OnLoaded();
    engine::Task<> OnFailedToLoad(platform::sim::LoadAdError error);

    RequestRetryDelayer _retryDelayer;
    const std::string _adId;
    AdmobController& _admobController;
    View _bannerAd;
    bool _isLoading = false;
    bool _isRecieveNoFill = false;
    bool isHidden_ = false;  // what the app last asked for; a new view follows it
    Event<IBannerAd&> onLoadedEvent_;
    std::optional<SubscriptionId> loadedSubscription_;
    std::stop_source stop_;
    engine::WeakFactory weak_;  // last: see WeakFactory.h
};

}  // namespace ads::first_network
