#pragma once
// BannerView: a banner of the simulated first network. After each successful load it refreshes
// itself once more after bannerRefresh seconds (from the settings), raising the loaded or the
// load-failed event for that refresh; a failed load ends the refreshing. It is visible by default;
// the strip appears when it has loaded.
//
// Threading:
// 1. LoadAd, Show, Hide and Destroy are called on the main thread.
// 2. The loaded and load-failed events are raised on the SDK's thread, never after Destroy.
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ThreadAnnotations.h"
#include "platform/sim/FirstNetworkTypes.h"

namespace engine {
class SceneObject;
}

namespace platform::sim {

class FirstNetworkSdk;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(FirstNetworkSdk& sdk, std::string adUnitId, AdSize size, AdPosition position);

    const std::string& adUnitId() const { return adUnitId_; }
    void LoadAd(AdRequest request);
    void Show();
    void Hide();
    void Destroy();
    bool destroyed() const;
    bool visible() const;

    engine::Event<>& OnBannerAdLoaded() { return loaded_; }
    engine::Event<LoadAdError>& OnBannerAdLoadFailed() { return loadFailed_; }

private:
    void Request();
    void ScheduleRefresh();
    void OnAnswered(bool filled, LoadAdError error);
    void Present();  // main thread

    FirstNetworkSdk& sdk_;
    const std::string adUnitId_;
    mutable engine::Mutex mutex_;
    bool destroyed_ GUARDED_BY(mutex_) = false;
    bool visible_ GUARDED_BY(mutex_) = true;
    bool hasLoaded_ GUARDED_BY(mutex_) = false;
    bool refreshPending_ GUARDED_BY(mutex_) = false;
    engine::Ref<engine::SceneObject> strip_;  // main thread only
    engine::Event<> loaded_;
    engine::Event<LoadAdError> loadFailed_;
};

}  // namespace platform::sim
