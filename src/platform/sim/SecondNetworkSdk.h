#pragma once
// SecondNetworkSdk: the simulated second ad network: initialization with a game id and test mode,
// placements of the network's own configuration ("Banner_Android", "Interstitial_Android",
// "Rewarded_Android"), loads and shows answered through listeners, and a banner at the bottom.
// Outcomes come from AdOutcomes. Listeners are held weakly: one that is gone hears nothing.
//
// Threading:
// 1. Main thread only. Listener calls run on the main thread as well, in the frame loop's update
//    step (the simulation's driver pumps the network once a frame), never inside the call that
//    asked for them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "platform/sim/AdKind.h"
#include "platform/sim/AdOutcomes.h"
#include "platform/sim/AdPresenter.h"
#include "platform/sim/AdTemplates.h"
#include "platform/sim/SecondNetworkTypes.h"

namespace platform::sim {

class SecondNetworkSdk {
public:
    SecondNetworkSdk(AdOutcomes& outcomes, AdPresenter& presenter);

    void Initialize(const std::string& gameId, TestMode testMode, std::weak_ptr<IInitializationListener> listener);
    bool IsInitialized() const { return initialized_; }
    void Load(const std::string& placementId, std::weak_ptr<ILoadListener> listener);
    void Show(const std::string& placementId, std::weak_ptr<IShowListener> listener);

    void SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }
    void LoadBanner(const std::string& placementId, BannerLoadOptions options);
    void ShowBanner(const std::string& placementId);
    void HideBanner(BannerHide hide);

    // Runs the answers that are due by `now` (the app's clock); once a frame, from the driver.
    void Pump(double now);

    // Inspection.
    const std::optional<std::string>& gameId() const { return gameId_; }
    TestMode testMode() const { return testMode_; }
    std::optional<BannerPosition> bannerPosition() const { return bannerPosition_; }
    const std::vector<std::string>& loads() const { return loads_; }
    bool overlayShown() const { return overlayOpen_; }

    // The ad kind a placement serves, or none for a placement the network does not know.
    static std::optional<AdKind> KindOf(const std::string& placementId);

private:
    void After(double delay, std::function<void()> job);
    void RequestBanner();
    void ScheduleBannerRefresh();
    void ApplyBannerVisibility();

    AdOutcomes& outcomes_;
    AdPresenter& presenter_;
    double now_ = 0;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> jobs_;
    std::uint64_t sequence_ = 0;
    bool initializing_ = false;
    bool initialized_ = false;
    std::optional<std::string> gameId_;
    TestMode testMode_ = TestMode::Off;
    std::set<std::string> loaded_;
    std::vector<std::string> loads_;
    bool overlayOpen_ = false;

    std::optional<BannerPosition> bannerPosition_;
    std::optional<std::string> bannerPlacement_;
    BannerLoadOptions bannerOptions_;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    bool bannerRefreshPending_ = false;
    engine::Ref<engine::SceneObject> bannerStrip_;
};

}  // namespace platform::sim
