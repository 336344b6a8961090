/*
 * Simulates an ad network whose answers are jobs on a private queue, run by Pump when the app's
 * clock reaches them. Loads and shows check their preconditions at once but report through the
 * queue, so a listener is not called from inside its own request. Filled placements are remembered
 * until shown, while the banner follows a separate path that combines being loaded with being
 * wanted. Initialize has to be answered successfully before loads or shows can succeed.
 */
#include "platform/sim/SecondNetworkSdk.h"

#include "engine/SceneObject.h"
#include "engine/ThreadCheck.h"

namespace platform::sim {

namespace {
std::string Headline(AdKind kind) {
    return kind == AdKind::Rewarded ? "Rewarded video - second network" : "Video ad - second network";
}
}  // namespace

SecondNetworkSdk::SecondNetworkSdk(AdOutcomes& outcomes, AdPresenter& presenter)
    : outcomes_(outcomes), presenter_(presenter) {}

std::optional<AdKind> SecondNetworkSdk::KindOf(const std::string& placementId) {
    if (placementId == "Banner_Android") return AdKind::Banner;
    if (placementId == "Interstitial_Android") return AdKind::Interstitial;
    if (placementId == "Rewarded_Android") return AdKind::Rewarded;
    return std::nullopt;
}

void SecondNetworkSdk::After(double delay, std::function<void()> job) {
    // The delay counts from the clock of the last Pump, and a negative one counts as zero: at 10 a
    // delay of 1.5 is due at 11.5. The sequence number keeps answers with equal times in posting
    // order and their keys unique, as emplace would drop a duplicate.
    jobs_.emplace(std::pair{now_ + (delay > 0 ? delay : 0), ++sequence_}, std::move(job));
}

void SecondNetworkSdk::Pump(double now) {
    engine::AssertMainThread("SecondNetworkSdk::Pump");
    // The clock only moves forward; an earlier time still runs what is already due.
    if (now > now_) now_ = now;
    // Only what was due when the pass began: answers that post answers run in a later frame.
    const std::uint64_t last = sequence_;
    // Due jobs are moved out of the map before the first one runs, because a job may call After
    // and change the map. An answer posted with zero delay by a running job therefore waits for
    // the next Pump.
    std::vector<std::function<void()>> due;
    for (auto it = jobs_.begin(); it != jobs_.end() && it->first.first <= now_;) {
        if (it->first.second > last) {
            ++it;
            continue;
        }
        due.push_back(std::move(it->second));
        it = jobs_.erase(it);
    }
    for (auto& job : due) job();
}

void SecondNetworkSdk::Initialize(const std::string& gameId, TestMode testMode,
                                  std::weak_ptr<IInitializationListener> listener) {
    engine::AssertMainThread("SecondNetworkSdk::Initialize");
    // A repeated call while one is pending or after success is ignored, and its listener gets no
    // answer. After a failure both flags are false, so initialization can be tried again.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    const NetworkSettings& s = outcomes_.settings().second;
    // A configured error takes precedence over the check for an empty game id.
    std::string error = s.initError;
    if (error.empty() && gameId.empty()) error = "The game id is empty.";
    After(s.initLatency, [this, listener, error] {
        // The state changes before the listener is looked up, so initialization completes even if
        // the listener is gone, and a listener that calls Load from its callback already finds the
        // network ready.
        initializing_ = false;
        initialized_ = error.empty();
        auto l = listener.lock();
        if (!l) return;
        if (error.empty())
            l->OnInitializationComplete();
        else
            l->OnInitializationFailed(
                gameId_->empty() ? InitializationError::InvalidArgument : InitializationError::InternalError, error);
    });
}

void SecondNetworkSdk::Load(const std::string& placementId, std::weak_ptr<ILoadListener> listener) {
    engine::AssertMainThread("SecondNetworkSdk::Load");
    // Recorded before any check, so refused requests appear in the list too.
    loads_.push_back(placementId);
    const auto kind = KindOf(placementId);
    LoadError error = LoadError::InternalError;
    std::string message;
    double latency = 0;
    if (!initialized_) {
        error = LoadError::InitializeFailed;
        message = "The network is not initialized.";
    } else if (!kind || *kind == AdKind::Banner) {
        error = LoadError::InvalidArgument;
        message = "No full-screen placement '" + placementId + "' is configured.";
    } else {
        // An outcome is drawn only for a request that passed the checks; refused ones keep zero
        // latency and are answered at the next Pump.
        const LoadOutcome outcome = outcomes_.NextLoad(Network::Second, *kind);
        latency = outcome.latency;
        if (!outcome.filled) {
            error = LoadErrorFromCode(outcome.code);
            message = outcome.message;
        }
    }
    After(latency, [this, placementId, listener, error, message] {
        // An empty message stands for success. The set is updated whether or not the listener
        // still exists, and a failed load also removes an ad loaded earlier for the same
        // placement. Two filled loads in a row still allow one show, as the set holds the
        // placement once.
        if (message.empty())
            loaded_.insert(placementId);
        else
            loaded_.erase(placementId);
        auto l = listener.lock();
        if (!l) return;
        if (message.empty())
            l->OnAdLoaded(placementId);
        else
            l->OnAdFailedToLoad(placementId, error, message);
    });
}

void SecondNetworkSdk::Show(const std::string& placementId, std::weak_ptr<IShowListener> listener) {
    engine::AssertMainThread("SecondNetworkSdk::Show");
    const auto kind = KindOf(placementId);
    // The outer lambda captures by reference because it is used only within this call; the queued
    // one copies what it needs, since it runs after Show has returned.
    auto fail = [&](ShowError error, std::string message) {
        After(0, [placementId, listener, error, message] {
            if (auto l = listener.lock()) l->OnShowFailure(placementId, error, message);
        });
    };
    if (!initialized_) return fail(ShowError::NotInitialized, "The network is not initialized.");
    // Banner placements end here as well, because Load refuses them and their ids never enter
    // loaded_.
    if (!kind || !loaded_.contains(placementId))
        return fail(ShowError::NotReady, "No ad is loaded for '" + placementId + "'.");
    // Removed before the remaining checks, so an attempt that fails from here on also uses up the
    // ad and needs a new load.
    loaded_.erase(placementId);  // a loaded ad shows once
    if (outcomes_.TakeShowFailure(Network::Second, *kind))
        return fail(ShowError::VideoPlayerError, "The video failed to play.");
    OverlayLook look{Headline(*kind), testMode_, outcomes_.settings().closeCountdown};
    const bool shown =
        presenter_.ShowFullScreen(std::move(look), nullptr, [this, placementId, listener](CountdownState state) {
            // Cleared when the overlay reports its end, ahead of the queued completion, so the
            // listener already sees no overlay.
            overlayOpen_ = false;
            // Only a countdown that ran to its end counts as completed; closing in another state
            // is reported as skipped.
            const auto completion =
                state == CountdownState::Ended ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
            After(0, [placementId, listener, completion] {
                if (auto l = listener.lock()) l->OnShowComplete(placementId, completion);
            });
        });
    if (!shown)
        return fail(ShowError::AlreadyShowing,
                    presenter_.attached() ? "Another ad is on screen." : "There is no window to show the ad in.");
    overlayOpen_ = true;
    After(0, [placementId, listener] {
        if (auto l = listener.lock()) l->OnShowStart(placementId);
    });
}

void SecondNetworkSdk::LoadBanner(const std::string& placementId, BannerLoadOptions options) {
    engine::AssertMainThread("SecondNetworkSdk::LoadBanner");
    bannerPlacement_ = placementId;
    bannerOptions_ = std::move(options);
    RequestBanner();
}

void SecondNetworkSdk::RequestBanner() {
    // The placement must be set by now: LoadBanner stores it first, and refreshes reuse the stored
    // value.
    loads_.push_back(*bannerPlacement_);
    std::string message;
    double latency = 0;
    if (!initialized_) {
        message = "The network is not initialized.";
    } else if (KindOf(*bannerPlacement_) != AdKind::Banner) {
        message = "No banner placement '" + *bannerPlacement_ + "' is configured.";
    } else {
        const LoadOutcome outcome = outcomes_.NextLoad(Network::Second, AdKind::Banner);
        latency = outcome.latency;
        if (!outcome.filled) message = outcome.message;
    }
    After(latency, [this, message] {
        if (message.empty()) {
            // Marked as loaded before visibility is applied, since that is what lets a banner
            // requested earlier by ShowBanner appear now. The load callback runs for refreshes as
            // well as for the first load.
            bannerLoaded_ = true;
            ApplyBannerVisibility();
            if (bannerOptions_.loadCallback) bannerOptions_.loadCallback();
            ScheduleBannerRefresh();
        } else if (bannerOptions_.errorCallback) {
            bannerOptions_.errorCallback(message);
        }
    });
}

void SecondNetworkSdk::ScheduleBannerRefresh() {
    const double refresh = outcomes_.settings().second.bannerRefresh;
    // A refresh of zero or less turns refreshing off. The pending flag keeps repeated LoadBanner
    // calls from starting parallel chains of refreshes.
    if (refresh <= 0 || bannerRefreshPending_) return;
    bannerRefreshPending_ = true;
    After(refresh, [this] {
        // Cleared before the request so that its fill can schedule the next refresh: with an
        // interval of 30, a fill at 12 leads to a request at 42.
        bannerRefreshPending_ = false;
        RequestBanner();
    });
}

void SecondNetworkSdk::ShowBanner(const std::string& placementId) {
    engine::AssertMainThread("SecondNetworkSdk::ShowBanner");
    // Another placement's name is ignored once a banner has been requested; before that, any name
    // is accepted.
    if (bannerPlacement_ && placementId != *bannerPlacement_) return;
    // The wish is kept even when nothing is loaded yet, and a later fill acts on it.
    bannerWanted_ = true;
    ApplyBannerVisibility();
}

void SecondNetworkSdk::HideBanner(BannerHide hide) {
    engine::AssertMainThread("SecondNetworkSdk::HideBanner");
    bannerWanted_ = false;
    // Destroying also forgets the fill, so the strip can return only after another filled request
    // and a new ShowBanner. A plain hide keeps both strip and fill, ready to be shown again.
    if (hide == BannerHide::Destroy) {
        presenter_.RemoveBanner(bannerStrip_);
        bannerStrip_ = nullptr;
        bannerLoaded_ = false;
    }
    ApplyBannerVisibility();
}

void SecondNetworkSdk::ApplyBannerVisibility() {
    const Visibility v = bannerWanted_ ? Visibility::Visible : Visibility::Hidden;
    // The strip is created once the banner is both loaded and wanted, whichever comes first; later
    // fills reuse the existing strip.
    if (!bannerStrip_ && bannerLoaded_ && bannerWanted_)
        bannerStrip_ = presenter_.CreateBanner("Banner ad - second network", testMode_, v);
    presenter_.SetBannerVisibility(bannerStrip_, v);
}

}  // namespace platform::sim
