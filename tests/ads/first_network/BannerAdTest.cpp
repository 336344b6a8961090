// The first network's banner adapter against the simulated SDK.
#include <gtest/gtest.h>

#include "ads/first_network/AdmobWorld.h"
#include "ads/first_network/BannerAd.h"

namespace {

using namespace testing_support;

// Watch captures this, so the object must stay where it is for as long as the banner can raise the
// event.
struct LoadedEvents {
    int count = 0;
    bool onMain = true;
    ads::IBannerAd* banner = nullptr;
    void Watch(ads::IBannerAd& b) {
        b.OnLoadedEvent().Subscribe([this](ads::IBannerAd& loaded) {
            ++count;
            onMain = onMain && engine::IsMainThread();
            banner = &loaded;
        });
    }
};

TEST(FirstNetworkBannerAdTest, LoadedRaisesTheEventOnceOnTheMainThreadAndShowsTheStrip) {
    auto settings = QuietSettings();
    settings.first.bannerRefresh = 1;
    AdmobWorld a(settings);
    LoadedEvents events;
    // Subscribed before Start, because the first load begins there and its event comes only once.
    events.Watch(a.admob->bannerAd());
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.w.Until([&] { return events.count == 1; }));
    EXPECT_TRUE(events.onMain);
    EXPECT_EQ(events.banner, &a.admob->bannerAd());
    EXPECT_TRUE(a.w.Shown("Banner")) << "a view starts visible";
    a.admob->bannerAd().Hide();
    EXPECT_FALSE(a.w.Shown("Banner"));
    a.admob->bannerAd().Show();
    EXPECT_TRUE(a.w.Shown("Banner"));

    // With a refresh each second, 3.5 seconds hold the first request and about three refreshes;
    // asking for at least 3 leaves room for timing.
    a.w.Seconds(3.5);
    EXPECT_GE(a.RequestCount(AdKind::Banner), 3u) << "the view refreshes itself";
    EXPECT_EQ(events.count, 1) << "refreshes do not raise the event again";
}

TEST(FirstNetworkBannerAdTest, AFailedFirstLoadBacksOffAndTheSecondLoadRaisesTheEvent) {
    AdmobWorld a;
    LoadedEvents events;
    events.Watch(a.admob->bannerAd());
    // Scripted before Start so that it hits the very first request. Code 2 is the failure logged
    // below as "Network error."
    a.w.sim.FailNextLoad(Network::First, AdKind::Banner, 2);
    ASSERT_TRUE(a.Start());
    // 1.5 seconds is still inside the 2 second back-off, so neither an event nor a strip may be
    // there yet.
    a.w.Seconds(1.5);
    EXPECT_EQ(events.count, 0);
    EXPECT_FALSE(a.w.Shown("Banner"));
    ASSERT_TRUE(a.w.Until([&] { return events.count == 1; }, 60 * 5));
    const auto requests = a.w.Requests(AdKind::Banner);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NEAR(requests[1].time - requests[0].time, 2, 0.1);
    EXPECT_TRUE(a.w.h.log().Contains("info", "Admob banner ad LoadAdError message is Network error."));
    a.w.Seconds(10);
    EXPECT_EQ(events.count, 1);
}

// The new view shows by the SDK's default, unless a page has hidden the banner: then it stays
// hidden.
TEST(FirstNetworkBannerAdTest, AFailedRefreshBuildsANewViewAfterTheBackOffThatKeepsTheBannerHidden) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        auto settings = QuietSettings();
        settings.first.bannerRefresh = 1;
        AdmobWorld a(settings);
        ASSERT_TRUE(a.Start());
        ASSERT_TRUE(a.w.Until([&] { return a.w.Shown("Banner"); }));
        if (hidden) a.admob->BannerAd().Hide();
        // Kept so that the view held later can be compared with it, and so that it can be asked
        // whether it was destroyed.
        const auto firstView = a.admob->BannerAd().view();
        // Scripted only after the first view is on screen, so the failure falls on a refresh and
        // not on the first load.
        a.w.sim.FailNextLoad(Network::First, AdKind::Banner, 2);
        a.w.Seconds(1.1);  // the refresh fails
        EXPECT_EQ(a.admob->BannerAd().view(), firstView) << "the view is kept during the back-off";
        // The refresh failed about 1 second in and the back-off takes 2, so the new view is due at
        // about 3 seconds; this wait ends at 3.2.
        a.w.Seconds(2.1);
        ASSERT_NE(a.admob->BannerAd().view(), firstView);
        EXPECT_TRUE(firstView->destroyed());
        if (!hidden) {
            ASSERT_TRUE(a.w.Until([&] { return a.w.Shown("Banner"); }));
            continue;
        }
        // Gives the new view time to load. If the hidden state were not carried over to it, the
        // strip would appear in this second.
        a.w.Seconds(1);
        EXPECT_FALSE(a.w.Shown("Banner"));
        EXPECT_FALSE(a.admob->BannerAd().view()->visible());
        a.admob->BannerAd().Show();
        ASSERT_TRUE(a.w.Until([&] { return a.w.Shown("Banner"); }));
    }
}

TEST(FirstNetworkBannerAdTest, NoFillStopsTheBannerForTheRun) {
    AdmobWorld a;
    a.w.sim.FailNextLoad(Network::First, AdKind::Banner, platform::sim::kNoFillCode);
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.w.Until([&] { return a.admob->BannerAd().isRecieveNoFill(); }));
    a.w.Seconds(20);
    // Twenty seconds without a retry is one half of the rule; the other is that an explicit load
    // does not revive the banner either. Both must leave the count at 1.
    a.admob->BannerAd().LoadAd();
    a.w.Frames(2);
    EXPECT_EQ(a.RequestCount(AdKind::Banner), 1u);
    a.admob->bannerAd().Show();  // no view held: nothing to show, nothing breaks
    EXPECT_FALSE(a.w.Shown("Banner"));
}

}  // namespace
