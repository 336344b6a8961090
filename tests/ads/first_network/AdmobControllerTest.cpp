// The first network's controller: the choice of ad unit ids and the first loads after initialization.
#include <gtest/gtest.h>

#include "ads/first_network/AdmobWorld.h"

namespace {

using namespace testing_support;

// Loads asked for before Start are held back, and after Start the requests come in a fixed order
// whatever order the test asked in: here the interstitial is asked before the banner.
TEST(AdmobControllerTest, NothingLoadsBeforeInitializationThenOneRequestPerKindInOrder) {
    struct Case {
        TestAds testAds;
        std::vector<std::string> ids;  // app-open, banner, interstitial, rewarded
    };
    const auto& t = ads::AdmobKeys::TestKeys;
    // Both cases pass the same configured keys, so with TestAds::Yes the built-in test ids must
    // win over the "cfg-" ones.
    for (const Case& c : {Case{TestAds::Yes, {t.AppOpenAdId, t.BannerAdId, t.InterstitialAdId, t.RewardedAdId}},
                          Case{TestAds::No, {"cfg-appopen", "cfg-banner", "cfg-inter", "cfg-reward"}}}) {
        AdmobWorld a(QuietSettings(), c.testAds);
        a.admob->InterAd().LoadAd();
        a.admob->BannerAd().LoadAd();
        a.w.Frames(3);
        EXPECT_TRUE(a.w.sim.first().requests().empty()) << "no request before the network has initialized";

        ASSERT_TRUE(a.Start());
        const auto requests = a.w.sim.first().requests();
        // Four also means that no native request goes out, although the configured keys hold a
        // native id. It is an ASSERT because the loop below indexes up to 3.
        ASSERT_EQ(requests.size(), 4u);
        const AdKind order[] = {AdKind::AppOpen, AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(requests[i].kind, order[i]);
            EXPECT_EQ(requests[i].adUnitId, c.ids[i]);
        }
    }
}

TEST(AdmobControllerTest, AnEmptyIdSwitchesItsKindOffSilently) {
    auto parameters = Configured();
    parameters.Keys.InterstitialAdId.clear();
    // TestAds::No is needed here: with test ids on, the cleared key would not be used.
    AdmobWorld a(QuietSettings(), TestAds::No, parameters);
    ASSERT_TRUE(a.Start());
    a.w.Seconds(10);
    EXPECT_EQ(a.RequestCount(AdKind::Interstitial), 0u);
    EXPECT_EQ(a.RequestCount(AdKind::Rewarded), 1u);
    EXPECT_FALSE(a.admob->interAd().IsLoaded());
    EXPECT_EQ(a.w.h.log().lines.size(), 0u) << a.w.h.log().Dump();
}

TEST(AdmobControllerTest, AppStateNoticesReachItsNotifierOnTheMainThread) {
    AdmobWorld a;
    std::vector<ads::AppState> seen;
    bool onMain = true;
    a.admob->appStateNotifier().AppStateChanged().Subscribe([&](ads::AppState s) {
        seen.push_back(s);
        // The flag starts true and is only ever and-ed, so one notice off the main thread leaves
        // it false for good.
        onMain = onMain && engine::IsMainThread();
    });
    a.w.sim.SendToBackground();
    a.w.sim.ReturnToForeground();
    a.w.Frames(1);
    EXPECT_EQ(seen, (std::vector<ads::AppState>{ads::AppState::Background, ads::AppState::Foreground}));
    EXPECT_TRUE(onMain);
}

}  // namespace
