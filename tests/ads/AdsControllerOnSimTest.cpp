// The ads controller on the real network adapters and the simulated SDKs, as the app runs it:
// consent first, then a banner, full-screen ads that freeze the app until they end, and an app-open
// ad on every return to the foreground; nothing is asked of the networks while they cannot be
// reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "ads/AdsController.h"
#include "ads/SimNetworkFactory.h"
#include "ads/first_network/AdmobController.h"
#include "ads/second_network/UnityAdsController.h"
#include "engine/DiContainer.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/FakeReachability.h"
#include "support/RecordingAnalytics.h"
#include "support/SimWorld.h"

namespace {

using namespace testing_support;
using ads::AdsController;
using ads::AdsResult;

// A whole app around one ads controller, with switches for the consent form and for starting
// offline. Build makes the scene, and one frame has run before a test body begins.
struct AppWorld {
    explicit AppWorld(bool consentRequired = false, bool online = true)
        : network(Online(online)),
          w(Settings(consentRequired), 1, [this](engine::Scene& s, engine::DiContainer& di) { Build(s, di); }) {
        w.h.Frame();
    }

    // Static because the initialiser list calls it to make the network member; the state has to be
    // right from the start, as a load may be asked for before the test body gets a chance to
    // change it.
    static testing_support::FakeReachability Online(bool reachable) {
        testing_support::FakeReachability r;
        r.reachable = reachable;
        return r;
    }

    static platform::sim::AdSimulationSettings Settings(bool consentRequired) {
        auto s = QuietSettings();
        s.consent.formRequired = consentRequired;
        return s;
    }
    // As the app's composition does: the networks and the ads controller see one reachability.
    void Build(engine::Scene& s, engine::DiContainer& di) {
        di.BindInstance<platform::Reachability>(network);
        w.sim.UseReachability(network);
        auto& canvas = s.CreateRoot("AppCanvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        auto& block = canvas.AddChild("Blocker");
        block.AddComponent<engine::RectTransform>().Stretch();
        blocker = &block.AddComponent<engine::ui::CanvasGroup>();
        // Starts open, so a blocker found blocking later shows that the controller closed it.
        blocker->blocksRaycasts = false;
        auto& controller = s.CreateRoot("Ads").AddComponent<AdsController>();
        controller._adSettings.IsTestAds = true;
        controller._adSettings.AdCoolDown = 5;
        controller._adSettings.UnityAdsSettings.GameId = "1000001";
        // A pool of one means one native request, which the count of exactly 1 per kind in the
        // offline test relies on.
        controller._adSettings.AdmobSettings.NativePoolSize = 1;
        controller._blockingImage = blocker;
        controller._networkFactory =
            std::make_unique<ads::SimNetworkFactory>(w.sim.first(), w.sim.second(), w.sim.consent(), analytics);
    }
    AdsController& controller() { return *AdsController::Instance(); }
    ads::first_network::AdmobController& first() {
        // The controller hands out the network by a more general type. Casting to a reference
        // throws std::bad_cast if the factory built something else, so a wrong set-up stops the
        // test here.
        return dynamic_cast<ads::first_network::AdmobController&>(*controller().AdmobController());
    }
    ads::second_network::UnityAdsController& second() {
        return dynamic_cast<ads::second_network::UnityAdsController&>(*controller().UnityAdsController());
    }
    // Loads of `kind` asked of `network` so far.
    long Requests(Network network, AdKind kind) {
        // The first network's requests can be asked for by kind. The second keeps a list of
        // placement names, so the kind has to be worked out from each name before counting.
        if (network == Network::First) return static_cast<long>(w.Requests(kind).size());
        const auto& loads = w.sim.second().loads();
        return std::count_if(loads.begin(), loads.end(), [&](const std::string& placement) {
            return platform::sim::SecondNetworkSdk::KindOf(placement) == kind;
        });
    }
    float timeScale() { return w.h.loop().time().timeScale; }
    // Frozen and Idle are not opposites: each needs all three signs to agree. A half-finished
    // change, such as time running again while the blocker still blocks, makes both false and
    // fails whichever is expected.
    bool Frozen() { return controller().isAdsShowing() && timeScale() == 0 && blocker->blocksRaycasts; }
    bool Idle() { return !controller().isAdsShowing() && timeScale() == 1 && !blocker->blocksRaycasts; }
    bool AllLoaded() {
        // The network can still be null when this is polled early. The three kinds asked about are
        // the full-screen ones of the first network; neither its banner nor the second network is
        // waited for.
        auto* first = controller().AdmobController();
        return first && first->interAd().IsLoaded() && first->rewardAd().IsLoaded() && first->appOpenAd().IsLoaded();
    }

    // Build reaches analytics, blocker and network by way of w, so w is declared last: the others
    // exist before the callback can run, and they are destroyed after the scene that refers to
    // them.
    testing_support::RecordingAnalytics analytics;
    engine::ui::CanvasGroup* blocker = nullptr;
    testing_support::FakeReachability network;
    SimWorld w;
};

TEST(AdsControllerOnSimTest, ConsentThenBannerThenAnInterstitialThatFreezesUntilItIsClosed) {
    AppWorld app(true);
    ASSERT_TRUE(app.w.Until([&] { return app.w.Shown("ConsentForm"); }));
    // Ten further frames with the form still open give a banner or a request that ignores consent
    // the time to appear.
    app.w.Frames(10);
    EXPECT_FALSE(app.w.Shown("Banner")) << "no ad before consent";
    EXPECT_TRUE(app.w.sim.first().requests().empty());
    app.w.h.Tap("ConsentAcceptButton");
    ASSERT_TRUE(app.w.Until([&] { return app.w.Shown("Banner") && app.AllLoaded(); }));

    std::optional<AdsResult> answer;
    app.controller().ShowInterAd([&](AdsResult r) { answer = r; });
    // No frame runs between the request and this check: the overlay and the freeze are in place
    // when ShowInterAd returns.
    EXPECT_TRUE(app.w.Shown("AdOverlay"));
    EXPECT_TRUE(app.Frozen());
    app.w.Seconds(3.1);  // the close button's countdown runs on real time while the app stands
    EXPECT_TRUE(app.Frozen());
    EXPECT_TRUE(app.w.h.Tap("AdCloseButton"));
    // The tap closes the ad, but the answer may take further frames to come back, so it is waited
    // for.
    ASSERT_TRUE(app.w.Until([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, AdsResult::Watched);
    EXPECT_TRUE(app.Idle());

    std::optional<AdsResult> again;
    app.controller().ShowInterAd([&](AdsResult r) { again = r; });
    // The watched ad started the 5 s cooldown. The refusal comes inside the call, so no frame is
    // needed before the check.
    EXPECT_EQ(again, AdsResult::NotReady) << "the cooldown runs";
}

TEST(AdsControllerOnSimTest, ARewardedAdClosedWithoutTheRewardLeavesTheAppRunning) {
    AppWorld app;
    ASSERT_TRUE(app.w.Until([&] { return app.AllLoaded(); }));
    // A list and not an optional, so that a second answer to the same show would be seen.
    std::vector<AdsResult> answers;
    app.controller().ShowRewardAd([&](AdsResult r) { answers.push_back(r); });
    ASSERT_TRUE(app.Frozen());
    app.w.sim.CloseAd();  // before the countdown: no reward
    ASSERT_TRUE(app.w.Until([&] { return !answers.empty(); }));
    // Leaves room for a late duplicate answer before the list is compared.
    app.w.Frames(10);
    EXPECT_EQ(answers, std::vector<AdsResult>{AdsResult::NotWatched});
    EXPECT_TRUE(app.Idle());
    std::optional<AdsResult> next;
    app.controller().ShowInterAd([&](AdsResult r) { next = r; });
    // A refused request is answered at once, so having no answer here means the show is running.
    EXPECT_FALSE(next.has_value()) << "no cooldown after an ad that was not watched: the interstitial shows";
    EXPECT_TRUE(app.w.Shown("AdOverlay"));
}

TEST(AdsControllerOnSimTest, ReturningToTheForegroundShowsTheAppOpenAdOnlyThroughTheGate) {
    AppWorld app;
    ASSERT_TRUE(app.w.Until([&] { return app.AllLoaded(); }));

    // While an interstitial is on screen the foreground brings no app-open ad.
    app.controller().ShowInterAd(nullptr);
    app.w.sim.SendToBackground();
    app.w.sim.ReturnToForeground();
    // A few frames for the foreground notice to be handled; without them the check could pass
    // merely because it came too early.
    app.w.Frames(3);
    EXPECT_EQ(app.w.sim.first().adOnScreen()->kind(), AdKind::Interstitial);
    // Closing an interstitial this way counts as watched, so it also starts the cooldown that the
    // next step needs.
    app.w.sim.CloseAd();
    ASSERT_TRUE(app.w.Until([&] { return app.Idle(); }));

    // During the cooldown neither.
    app.w.sim.ReturnToForeground();
    app.w.Frames(3);
    EXPECT_FALSE(app.w.Shown("AdOverlay"));

    // Just past the 5 s set in AdCoolDown, so the same return to the foreground now gets through.
    app.w.Seconds(5.1);
    app.w.sim.ReturnToForeground();
    ASSERT_TRUE(app.w.Until([&] { return app.w.Shown("AdOverlay"); }));
    EXPECT_EQ(app.w.sim.first().adOnScreen()->kind(), AdKind::AppOpen);
    EXPECT_TRUE(app.Frozen());
    app.w.sim.CloseAd();
    EXPECT_TRUE(app.w.Until([&] { return app.Idle(); }));
}

// Started offline, the app asks neither network for any kind of ad, so no load fails and no back-off
// runs; once the network is back every kind is asked for once and fills.
TEST(AdsControllerOnSimTest, NoAdIsAskedForWhileOfflineAndEveryKindFillsOnceTheNetworkIsBack) {
    struct Kind {
        Network network;
        AdKind kind;
        std::function<bool(AppWorld&)> filled;
    };
    // Each row pairs a network and a kind with its adapter's own sign of having an ad. The first
    // network's banner is judged by two signs: a view exists and no load is running.
    const Kind kinds[] = {
        {Network::First, AdKind::Banner,
         [](AppWorld& a) { return a.first().BannerAd().view() && !a.first().BannerAd().isLoading(); }},
        {Network::First, AdKind::Interstitial, [](AppWorld& a) { return a.first().interAd().IsLoaded(); }},
        {Network::First, AdKind::Rewarded, [](AppWorld& a) { return a.first().rewardAd().IsLoaded(); }},
        {Network::First, AdKind::AppOpen, [](AppWorld& a) { return a.first().appOpenAd().IsLoaded(); }},
        {Network::First, AdKind::Native,
         [](AppWorld& a) { return a.first().NativeAdController().HasFreeLoadedNativeAd(); }},
        {Network::Second, AdKind::Banner, [](AppWorld& a) { return a.second().BannerAd().isLoaded(); }},
        {Network::Second, AdKind::Interstitial, [](AppWorld& a) { return a.second().interAd().IsLoaded(); }},
        {Network::Second, AdKind::Rewarded, [](AppWorld& a) { return a.second().rewardAd().IsLoaded(); }},
    };
    AppWorld app(false, false);
    // Both networks start up although they are offline. Waiting for that shows that the zero
    // counts below come from held loads and not from networks that had yet to start.
    ASSERT_TRUE(app.w.Until([&] { return app.first().IsInitialized() && app.w.sim.second().IsInitialized(); }));
    // Long enough for a failed load or a retry to leave a trace in the request counts or the log.
    app.w.Seconds(30);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string(ToString(k.network)) + " " + std::string(ToString(k.kind)));
        EXPECT_EQ(app.Requests(k.network, k.kind), 0);
        EXPECT_FALSE(k.filled(app));
    }
    EXPECT_FALSE(app.w.h.log().Contains("info", "LoadAdError"));
    EXPECT_FALSE(app.w.h.log().Contains("info", "failed to load"));

    app.network.reachable = true;
    // The limit turns seconds into frames at 60 a second: the gate's recheck interval plus half a
    // second for the loads to fill. Were the interval 1 s, that would be 90 frames.
    ASSERT_TRUE(app.w.Until(
        [&] { return std::all_of(std::begin(kinds), std::end(kinds), [&](const Kind& k) { return k.filled(app); }); },
        static_cast<int>((ads::AdRequestGate::kRecheckSeconds + 0.5) * 60)));
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string(ToString(k.network)) + " " + std::string(ToString(k.kind)));
        // Counted after everything has filled, so a load sent twice would show as 2 even though
        // its kind is ready.
        EXPECT_EQ(app.Requests(k.network, k.kind), 1) << "each held load is made once";
    }
    // An interstitial shows as it would have online.
    std::optional<AdsResult> answer;
    app.controller().ShowInterAd([&](AdsResult r) { answer = r; });
    EXPECT_TRUE(app.Frozen());
    // No wait for the countdown here: unlike the rewarded ad above, an interstitial closed early
    // is still answered as Watched.
    app.w.sim.CloseAd();
    ASSERT_TRUE(app.w.Until([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, AdsResult::Watched);
}

}  // namespace
