// Thousands of load / show / fail cycles of all four first-network adapters while the SDK's thread
// answers, refreshes banners and raises events on its own. Run under ThreadSanitizer (the tsan
// preset) this shows that nothing the two threads share is touched without the hand-off.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "ads/first_network/AdmobWorld.h"

namespace {

using namespace testing_support;

TEST(AdmobStressTest, ThousandsOfLoadShowFailCyclesAnswerEveryShowOnce) {
    auto settings = QuietSettings();
    settings.closeCountdown = 1;  // a close right after the show comes before the reward
    settings.first.bannerRefresh = 0.05;
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen}) {
        settings.first.kinds[k].fillRate = 0.8;
        settings.first.kinds[k].errorCode = 2;
    }
    AdmobWorld a(settings);
    ASSERT_TRUE(a.Start());

    std::mt19937 random(42);
    int shows = 0, answered = 0, twice = 0;
    std::map<AdsResult, int> byResult;
    // How many loads land per frame depends on how fast the SDK's thread runs beside the test,
    // so the loop goes on until enough shows have happened (within a frame limit).
    constexpr int kShows = 2000, kFrameLimit = 400000;
    for (int frame = 0; frame < kFrameLimit && shows < kShows; ++frame) {
        for (AdKind kind : kFullScreenKinds) {
            auto& ad = a.FullScreen(kind);
            if (!ad.IsLoaded()) continue;
            const int roll = static_cast<int>(random() % 10);
            if (roll == 0) a.w.sim.FailNextShow(Network::First, kind);
            if (roll == 1) a.w.sim.FailNextLoad(Network::First, kind, 2);
            ++shows;
            auto done = std::make_shared<bool>(false);
            ad.ShowAd([&, done](AdsResult r) {
                if (*done) ++twice;
                *done = true;
                ++answered;
                ++byResult[r];
            });
            if (a.w.sim.presenter().overlay()) {
                if (kind == AdKind::Rewarded && roll % 2 == 0) a.w.sim.EarnReward();
                a.w.sim.CloseAd();
            }
        }
        // Large steps keep the back-offs short; the SDK's thread is not waited for, so its
        // callbacks race the main thread's frames.
        a.w.h.Frame(0.25);
    }
    ASSERT_TRUE(a.w.Until([&] { return answered == shows; }, 200));
    EXPECT_EQ(twice, 0);
    EXPECT_GE(shows, kShows);
    EXPECT_GT(byResult[AdsResult::Watched], 0);
    EXPECT_GT(byResult[AdsResult::NotWatched], 0);
    EXPECT_GT(byResult[AdsResult::Error], 0);
    EXPECT_GT(a.RequestCount(AdKind::Banner), 100u);
}

}  // namespace
