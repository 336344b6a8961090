/*
 * Checks which banner the waterfall drives, on which thread, and how often. The test raises each
 * fake banner's loaded event by hand, and a shared call log shows the resulting show and hide
 * requests in order. A load raised on the test's own thread takes effect before the raise returns,
 * while one raised on another thread waits in the frame loop's main-thread queue until a frame
 * runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "ads/BannerAdWaterfall.h"
#include "support/FakeAdNetworks.h"
#include "support/Harness.h"

using namespace testing_support;

namespace {

// Two banners (first network first) in a waterfall on a real frame loop's main-thread queue.
class BannerAdWaterfallTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the waterfall goes before the banners, the frame
    // loop and the log.
    CallLog calls;
    Harness h{[](engine::Scene&, engine::DiContainer&) {}};
    FakeBannerAd first{"first", &calls};
    FakeBannerAd second{"second", &calls};
    ads::BannerAdWaterfall waterfall{h.loop().mainThread()};

    void SetUp() override {
        waterfall.AddLastToWaterfall(first);
        waterfall.AddLastToWaterfall(second);
    }
};

struct VisibilityCase {
    const char* name;
    std::function<void(ads::BannerAdWaterfall&)> beforeLoad;
    bool shownOnLoad;
};

class BannerVisibilityBeforeLoad : public BannerAdWaterfallTest,
                                   public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(BannerVisibilityBeforeLoad, TheFirstBannerToLoadTakesTheWantedVisibility) {
    GetParam().beforeLoad(waterfall);
    EXPECT_TRUE(calls.empty());  // nothing to drive yet
    // The banner added last loads first: the order of loading, not the place in the waterfall,
    // decides which one is driven.
    second.RaiseLoaded();
    EXPECT_EQ(calls, (CallLog{GetParam().shownOnLoad ? "second.show" : "second.hide"}));
    EXPECT_EQ(waterfall.firstLoadedBanner(), &second);
    waterfall.Show();
    EXPECT_TRUE(second.visible);
}

INSTANTIATE_TEST_SUITE_P(Requests, BannerVisibilityBeforeLoad,
                         ::testing::Values(VisibilityCase{"Nothing", [](ads::BannerAdWaterfall&) {}, true},
                                           VisibilityCase{"Hide", [](ads::BannerAdWaterfall& w) { w.Hide(); }, false},
                                           VisibilityCase{"HideThenShow",
                                                          [](ads::BannerAdWaterfall& w) { w.Hide(), w.Show(); }, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerAdWaterfallTest, TheFirstLoadedBannerIsTheOneShowAndHideDriveForGood) {
    first.RaiseLoaded();
    second.RaiseLoaded();  // loads later while still wanted visible: shown once
    EXPECT_EQ(calls, (CallLog{"first.show", "second.show"}));
    calls.clear();
    waterfall.Hide();
    waterfall.Show();
    waterfall.Show();  // no count is kept: each request reaches the banner
    EXPECT_EQ(calls, (CallLog{"first.hide", "first.show", "first.show"}));
    EXPECT_TRUE(second.visible);
}

TEST_F(BannerAdWaterfallTest, EachBannerIsHandledOnceAndLaterRefreshesAreIgnored) {
    first.RaiseLoaded();
    waterfall.Hide();
    calls.clear();
    first.RaiseLoaded();  // an automatic refresh of the same banner
    EXPECT_TRUE(calls.empty());
    // The handled banner has lost its subscriber, so its refresh reaches nobody; the banner that
    // has not loaded keeps its own.
    EXPECT_EQ(first.subscriberCount(), 0u);
    EXPECT_EQ(second.subscriberCount(), 1u);
}

TEST_F(BannerAdWaterfallTest, ALoadReportedOnTheNetworksThreadIsHandledOnTheMainThreadNextFrame) {
    waterfall.Hide();
    std::thread network([&] {
        first.RaiseLoaded();
        first.RaiseLoaded();  // twice before the main thread gets to it: still handled once
    });
    // After the join both loads have been raised, so the empty log shows that handling waits for a
    // frame, not for the network thread.
    network.join();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(waterfall.firstLoadedBanner(), nullptr);
    h.Frame();
    EXPECT_EQ(calls, (CallLog{"first.hide"}));
    EXPECT_EQ(waterfall.firstLoadedBanner(), &first);
}

TEST(BannerAdWaterfall, GoingAwayUnsubscribesAndDropsAHandOffStillQueued) {
    CallLog calls;
    Harness h{[](engine::Scene&, engine::DiContainer&) {}};
    FakeBannerAd first{"first", &calls}, second{"second", &calls};
    {
        ads::BannerAdWaterfall waterfall(h.loop().mainThread());
        waterfall.AddLastToWaterfall(first);
        waterfall.AddLastToWaterfall(second);
        // No frame runs before the scope ends, so the waterfall is destroyed while this hand-off
        // is still queued.
        std::thread([&] { first.RaiseLoaded(); }).join();
    }
    EXPECT_EQ(second.subscriberCount(), 0u);
    // This frame would run the hand-off if it were still live; the log and banners outlive the
    // waterfall, so a late show would be seen.
    h.Frame();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
