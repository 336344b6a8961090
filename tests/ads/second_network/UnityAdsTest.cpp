// The second network's controller and adapters against the simulated SDK. The network answers on
// the main thread, from its per-frame pump.
#include <gtest/gtest.h>

#include "ads/AdRequestGate.h"
#include "ads/second_network/UnityAdsController.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "support/FakeReachability.h"
#include "support/SimWorld.h"

namespace {

using namespace testing_support;
using ads::AdsResult;
using ads::TestAds;

// Drives the second network's controller and its banner, interstitial and rewarded adapters, then
// checks the loads that reached the SDK, the answers to shows and the log. UnityWorld gives one
// fake reachability to both the simulation and the request gate, so a single switch takes both
// offline. Tests script settings or failures, start the controller and pump frames, since the
// network's answers arrive during frames. The SDK's list of loaded placements is the main
// evidence: for a full-screen ad, a count of 1 means no retry or reload, and 2 means one followed.
struct UnityWorld {
    explicit UnityWorld(platform::sim::AdSimulationSettings settings = QuietSettings(), TestAds testAds = TestAds::Yes)
        : w(std::move(settings)), gate(&network, w.h.scene().scheduler()) {
        w.sim.UseReachability(network);
        ads::UnityAdsParameters parameters;
        parameters.GameId = "1000001";
        unity = std::make_unique<ads::second_network::UnityAdsController>(w.sim.second(), w.h.log(), parameters,
                                                                          testAds, gate);
    }
    // StartLoadingAds only requests initialization, so frames are pumped until the SDK reports it.
    // The result tells whether that wait succeeded.
    bool Start() {
        unity->StartLoadingAds();
        return w.Until([&] { return w.sim.second().IsInitialized(); });
    }
    // Both branches of the conditional need a common type, so the cast on the first lets the
    // second convert to it. Any kind other than Interstitial yields the rewarded adapter.
    ads::IFullScreenAd& FullScreen(AdKind kind) {
        return kind == AdKind::Interstitial ? static_cast<ads::IFullScreenAd&>(unity->interAd()) : unity->rewardAd();
    }
    // Counts requests, not successes: a load scripted to fail still adds 1.
    long Loads(const std::string& placement) {
        const auto& l = w.sim.second().loads();
        return std::count(l.begin(), l.end(), placement);
    }

    testing_support::FakeReachability network;  // online unless a test switches it
    SimWorld w;
    ads::AdRequestGate gate;
    // Created in the constructor's body, after the gate it is given, and declared last so that it
    // is destroyed before the gate, the world and the network.
    std::unique_ptr<ads::second_network::UnityAdsController> unity;
};

TEST(UnityAdsControllerTest, InitializesWithTheGameIdAndTestModeThenLoadsBannerInterReward) {
    for (TestAds testAds : {TestAds::Yes, TestAds::No}) {
        UnityWorld u(QuietSettings(), testAds);
        // These early calls come in the order interstitial, banner, yet the list checked below
        // must hold one load per placement, banner first, so they leave no extra load behind.
        u.unity->interAd().LoadAd();
        u.unity->BannerAd().LoadAd();
        EXPECT_TRUE(u.w.sim.second().loads().empty()) << "nothing loads before the network is initialized";
        ASSERT_TRUE(u.Start());
        EXPECT_EQ(u.w.sim.second().gameId(), "1000001");
        EXPECT_EQ(u.w.sim.second().testMode(),
                  testAds == TestAds::Yes ? platform::sim::TestMode::On : platform::sim::TestMode::Off);
        EXPECT_EQ(u.w.sim.second().loads(),
                  (std::vector<std::string>{"Banner_Android", "Interstitial_Android", "Rewarded_Android"}));
        EXPECT_EQ(u.w.sim.second().bannerPosition(), platform::sim::BannerPosition::BottomCenter);
    }
}

TEST(UnityAdsControllerTest, AFailedInitializationIsOneLogLineAndNoLoad) {
    auto settings = QuietSettings();
    settings.second.initError = "the game is not active";
    UnityWorld u(settings);
    // Called directly because Start waits for an initialization that never comes here.
    u.unity->StartLoadingAds();
    u.w.Frames(5);
    EXPECT_FALSE(u.w.sim.second().IsInitialized());
    EXPECT_TRUE(u.w.sim.second().loads().empty());
    ASSERT_EQ(u.w.h.log().lines.size(), 1u);
    EXPECT_EQ(u.w.h.log().lines[0].text, "Unity Ads Initialization Failed: INTERNAL_ERROR - the game is not active");
}

// Completed waits and taps the close button, Skipped closes the ad through the simulator, and
// Failed scripts the show itself to fail.
enum class End { Completed, Skipped, Failed };

struct ShowCase {
    const char* name;
    AdKind kind;
    End end;
    AdsResult expected;
    const char* logLine;  // or empty
};

class UnityFullScreenTest : public testing::TestWithParam<ShowCase> {};

TEST_P(UnityFullScreenTest, EveryAnswerIsFollowedByANewLoad) {
    const ShowCase& c = GetParam();
    UnityWorld u;
    ASSERT_TRUE(u.Start());
    auto& ad = u.FullScreen(c.kind);
    const std::string placement = c.kind == AdKind::Interstitial ? "Interstitial_Android" : "Rewarded_Android";
    ASSERT_TRUE(u.w.Until([&] { return ad.IsLoaded(); }));
    // Scripted before ShowAd, because it applies to the next show.
    if (c.end == End::Failed) u.w.sim.FailNextShow(Network::Second, c.kind);
    std::vector<AdsResult> results;
    ad.ShowAd([&](AdsResult r) { results.push_back(r); });
    if (c.end != End::Failed) {
        ASSERT_TRUE(u.w.Shown("AdOverlay"));
        EXPECT_TRUE(u.w.h.scene().Find("TestAdLabel")) << "test mode says so on the ad";
        EXPECT_TRUE(ad.IsLoaded()) << "stays set while the ad is on screen";
        if (c.end == End::Completed) {
            u.w.Seconds(3.1);
            EXPECT_TRUE(u.w.h.Tap("AdCloseButton"));
        } else {
            u.w.sim.CloseAd();
        }
    }
    ASSERT_TRUE(u.w.Until([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<AdsResult>{c.expected});
    // One load came from the start and one is the reload, which must already be requested when the
    // answer is seen; IsLoaded may follow some frames later.
    EXPECT_EQ(u.Loads(placement), 2);
    EXPECT_TRUE(u.w.Until([&] { return ad.IsLoaded(); }));
    // Tests the first character: a case that names no line requires a log without any lines, not
    // merely one without a failure message.
    if (*c.logLine) {
        EXPECT_TRUE(u.w.h.log().Contains("info", c.logLine)) << u.w.h.log().Dump();
    } else {
        EXPECT_TRUE(u.w.h.log().lines.empty()) << u.w.h.log().Dump();
    }
}

// The same scripted failure is Error for the interstitial but NotReady for the rewarded ad, and a
// skipped interstitial still counts as Watched. The lambda makes each test name end in its case's
// name, such as /InterFails.
INSTANTIATE_TEST_SUITE_P(
    Shows, UnityFullScreenTest,
    testing::Values(ShowCase{"InterCompleted", AdKind::Interstitial, End::Completed, AdsResult::Watched, ""},
                    ShowCase{"InterSkipped", AdKind::Interstitial, End::Skipped, AdsResult::Watched, ""},
                    ShowCase{"InterFails", AdKind::Interstitial, End::Failed, AdsResult::Error,
                             "UnityAds inter ad failed to show VIDEO_PLAYER_ERROR The video failed to play."},
                    ShowCase{"RewardCompleted", AdKind::Rewarded, End::Completed, AdsResult::Watched, ""},
                    ShowCase{"RewardFails", AdKind::Rewarded, End::Failed, AdsResult::NotReady,
                             "UnityAds reward ad failed to show VIDEO_PLAYER_ERROR The video failed to play."}),
    [](const testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST(UnityFullScreenLoadTest, AFailedLoadIsLeftAloneUntilAShowRequestReloads) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        UnityWorld u;
        // Scripted before Start, because the load that must fail is the one initialization
        // triggers.
        u.w.sim.FailNextLoad(Network::Second, kind, 2);
        ASSERT_TRUE(u.Start());
        const std::string placement = kind == AdKind::Interstitial ? "Interstitial_Android" : "Rewarded_Android";
        const std::string word = kind == AdKind::Interstitial ? "inter" : "reward";
        u.w.Seconds(10);
        auto& ad = u.FullScreen(kind);
        EXPECT_FALSE(ad.IsLoaded());
        EXPECT_EQ(u.Loads(placement), 1) << "no retry";
        EXPECT_TRUE(u.w.h.log().Contains("info", "UnityAds " + word + " ad failed to load: Network error."));
        std::vector<AdsResult> results;
        // No frame runs between this call and the checks, so the adapter must both answer and
        // request the new load inside ShowAd.
        ad.ShowAd([&](AdsResult r) { results.push_back(r); });
        EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::NotReady}) << "answered at once";
        EXPECT_EQ(u.Loads(placement), 2) << "and a new load starts";
        EXPECT_TRUE(u.w.Until([&] { return ad.IsLoaded(); }));
    }
}

// The ad shown is used up: while the reload after its answer waits for the network, the adapter
// has nothing to offer, so no waterfall hands it a show that would fail.
TEST(UnityFullScreenLoadTest, OfflineTheReloadAfterAShowWaitsForTheNetworkAndNothingIsLoaded) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        UnityWorld u;
        ASSERT_TRUE(u.Start());
        auto& ad = u.FullScreen(kind);
        ASSERT_TRUE(u.w.Until([&] { return ad.IsLoaded(); }));
        const std::string placement = kind == AdKind::Interstitial ? "Interstitial_Android" : "Rewarded_Android";
        // Switched off only after the ad is loaded, so the show itself still works and ends as
        // Watched; it is the reload that meets the missing network.
        u.network.reachable = false;
        std::vector<AdsResult> results;
        ad.ShowAd([&](AdsResult r) { results.push_back(r); });
        u.w.sim.CloseAd();
        ASSERT_TRUE(u.w.Until([&] { return !results.empty(); }));
        EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Watched});
        u.w.Seconds(10);
        EXPECT_FALSE(ad.IsLoaded());
        // Still the first load: the reload is held back before it reaches the SDK, rather than
        // tried and failed. Going online below releases it without another call from the test.
        EXPECT_EQ(u.Loads(placement), 1);
        u.network.reachable = true;
        EXPECT_TRUE(u.w.Until([&] { return ad.IsLoaded(); }));
        EXPECT_EQ(u.Loads(placement), 2);
        EXPECT_TRUE(u.w.h.log().lines.empty()) << u.w.h.log().Dump();
    }
}

TEST(UnityBannerAdTest, OnlyTheFirstLoadRaisesTheEventAndShowHideDriveTheStrip) {
    auto settings = QuietSettings();
    settings.second.bannerRefresh = 1;
    UnityWorld u(settings);
    int events = 0;
    u.unity->bannerAd().OnLoadedEvent().Subscribe([&](ads::IBannerAd&) { ++events; });
    ASSERT_TRUE(u.Start());
    ASSERT_TRUE(u.w.Until([&] { return events == 1; }));
    // With a refresh of 1, 2.5 seconds leave room for two more loads after the first, hence at
    // least 3, while events must stay at 1.
    u.w.Seconds(2.5);
    EXPECT_GE(u.Loads("Banner_Android"), 3) << "the banner refreshed and its loaded callback came again";
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(u.w.Shown("Banner")) << "this network shows its banner only when asked";
    u.unity->bannerAd().Show();
    ASSERT_TRUE(u.w.Shown("Banner"));
    // The SDK was asked for BottomCenter; here the rectangle in the scene must agree, with its y
    // within 0.5 of 0.
    EXPECT_NEAR(u.w.h.scene().Find("Banner")->rectTransform()->worldRect().y, 0, 0.5);
    u.unity->bannerAd().Hide();
    EXPECT_FALSE(u.w.Shown("Banner"));
    EXPECT_NE(u.w.h.scene().Find("Banner"), nullptr) << "hidden, not destroyed";
}

TEST(UnityBannerAdTest, AFailedLoadIsLoggedAndNotRetried) {
    UnityWorld u;
    u.w.sim.FailNextLoad(Network::Second, AdKind::Banner, 1);
    ASSERT_TRUE(u.Start());
    u.w.Seconds(10);
    EXPECT_EQ(u.Loads("Banner_Android"), 1);
    EXPECT_TRUE(u.w.h.log().Contains("info", "UnityAds banner ad failed to load: Invalid request."));
    EXPECT_FALSE(u.unity->BannerAd().isLoaded());
}

}  // namespace
