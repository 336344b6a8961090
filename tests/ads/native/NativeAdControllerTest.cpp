// The native ad pool against the simulated first network, whose answers come on its own thread.
#include <gtest/gtest.h>

#include "ads/native/NativePoolWorld.h"

namespace {

using namespace testing_support;

const std::string kLogLine = "Admob native ad LoadAdError message is ";

TEST(NativeAdControllerTest, ViewsRegisteredBeforeStartAreFilledLastFirstAndALeftoverAdWaitsForTheNextView) {
    NativePoolWorld a(3);
    std::vector<std::unique_ptr<RecordingView>> views;
    for (int i = 0; i < 5; ++i) views.push_back(a.View(i));
    EXPECT_EQ(a.Requests(), 0u) << "nothing is requested before the network is initialized";

    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.w.Until([&] { return a.pool().HasFreeLoadedNativeAd() && !a.pool().isLoading(); }));
    a.w.Frames(10);
    EXPECT_EQ(a.fillOrder, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(a.Requests(), 6u) << "each fill starts the next request; the sixth ad waits without a seventh";
    EXPECT_EQ(a.pool().freeLoadedNativeCount(), 1u);
    for (auto& v : views) EXPECT_EQ(v->fills, 1);

    // A view that registers now takes the waiting ad inside the registration, which starts a request.
    auto late = a.View(5);
    EXPECT_EQ(late->fills, 1);
    EXPECT_EQ(a.pool().freeContainerCount(), 0u);
    // The seventh request is answered on the SDK thread whenever it comes; once it is in, its ad is
    // the only one waiting (had the leftover stayed free, two would be) and no eighth was asked for.
    ASSERT_TRUE(a.w.Until([&] { return a.pool().HasFreeLoadedNativeAd() && !a.pool().isLoading(); }));
    a.w.Frames(10);
    EXPECT_EQ(a.Requests(), 7u);
    EXPECT_EQ(a.pool().freeLoadedNativeCount(), 1u);
    EXPECT_EQ(late->fills, 1);
}

TEST(NativeAdControllerTest, AViewDestroyedWhileFreeIsNeverFilledAndItsAdGoesToAnother) {
    NativePoolWorld a;
    auto first = a.View(0);
    auto gone = a.View(1);
    // This view was registered last and would have been served first, so an entry left behind
    // would receive the first ad.
    gone.reset();
    a.pool().RemoveFreeContainer(nullptr);  // never registered: ignored
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.w.Until([&] { return first->fills == 1 && !a.pool().isLoading(); }));
    EXPECT_EQ(a.fillOrder, std::vector<int>{0});
    first.reset();  // a filled view leaving changes nothing
    // The first ad went to the view, and the request started by that fill brought the one that
    // waits here.
    EXPECT_EQ(a.pool().freeLoadedNativeCount(), 1u);
    EXPECT_EQ(a.pool().freeContainerCount(), 0u);
}

TEST(NativeAdControllerTest, ViewsLeavingFromAnywhereKeepTheOthersInTheirTurnAndAViewRegisteredTwiceIsFilledOnce) {
    NativePoolWorld a(3);
    std::vector<std::unique_ptr<RecordingView>> views;
    for (int i = 0; i < 5; ++i) views.push_back(a.View(i));
    // The second registration neither adds an entry nor moves the old one. Had it moved view 2 to
    // the end, the fill order below would be 2, 3 instead of 3, 2.
    a.pool().AddFreeContainer(views[2].get());
    views[1].reset();  // from the middle
    views[4].reset();  // the next to be served
    views[0].reset();  // the first registered
    EXPECT_EQ(a.pool().freeContainerCount(), 2u);
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.w.Until([&] { return views[2]->fills == 1 && views[3]->fills == 1 && !a.pool().isLoading(); }));
    // An ad is waiting at this point, so a leftover second entry for view 2 would be filled during
    // these frames.
    a.w.Frames(10);
    EXPECT_EQ(a.fillOrder, (std::vector<int>{3, 2}));
    EXPECT_EQ(views[2]->fills, 1);
}

TEST(NativeAdControllerTest, FailuresBackOffTwoThenFourSecondsAndASuccessStartsTheBackOffAgain) {
    NativePoolWorld a;
    auto v0 = a.View(0);
    auto v1 = a.View(1);
    a.w.sim.FailNextLoad(Network::First, AdKind::Native, 2);
    a.w.sim.FailNextLoad(Network::First, AdKind::Native, 2);
    ASSERT_TRUE(a.Start());
    // Requests 1 and 2 fail, 3 fills v1, whose fill starts 4; 4 fails and 5 follows it. The
    // third failure is scripted once request 3 has drawn its (filling) outcome.
    ASSERT_TRUE(a.w.Until([&] { return a.Requests() == 3; }, 1200));
    a.w.sim.FailNextLoad(Network::First, AdKind::Native, 2);
    ASSERT_TRUE(a.w.Until([&] { return v0->fills == 1; }, 1200));
    auto requests = a.w.Requests(AdKind::Native);
    ASSERT_EQ(requests.size(), 6u) << "the fill of v0 starts request 6";
    // Requests 1 and 2 fail and wait 2 and 4 seconds. Request 3 succeeds and its fill sends
    // request 4 at once, so the gap is 0. Request 4 fails and waits 2 again, because the success
    // in between reset the back-off.
    const double expected[] = {2, 4, 0, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(requests[i + 1].time - requests[i].time, expected[i], 0.05) << "gap before request " << i + 2;
    EXPECT_EQ(a.fillOrder, (std::vector<int>{1, 0}));
    EXPECT_EQ(a.w.h.log().Count("info"), 3u);
    EXPECT_TRUE(a.w.h.log().Contains("info", kLogLine + "Network error."));
}

TEST(NativeAdControllerTest, NoFillIsLoggedOnceAndStopsNativeLoadingForTheRun) {
    NativePoolWorld a;
    a.w.sim.FailNextLoad(Network::First, AdKind::Native, 3);
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.Settled());
    EXPECT_TRUE(a.pool().isRecieveNoFill());
    // After a no-fill, neither a newly registered view nor an explicit LoadAd may start a request.
    auto v = a.View(0);
    a.pool().LoadAd();
    a.w.Seconds(20);
    EXPECT_EQ(a.Requests(), 1u);
    EXPECT_EQ(v->fills, 0) << "the waiting view keeps its loading look";
    EXPECT_EQ(a.w.h.log().Count("info"), 1u);
    EXPECT_TRUE(a.w.h.log().Contains("info", kLogLine + "No fill."));
}

// The check is waiting ads < pool size, made before a request. Size 0 never passes it. With size 1
// the first ad fills the pool and a second LoadAd is refused (1 < 1). With size 2 it goes out (1 <
// 2), but only when asked for.
TEST(NativeAdControllerTest, TheRequestStartsOnlyWhileFewerAdsThanThePoolSizeWait) {
    struct Case {
        int poolSize;
        std::size_t requestsAtStart;  // with no view registered
        std::size_t requestsAfterAnotherLoad;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 1, 2}}) {
        SCOPED_TRACE(c.poolSize);
        // No view is registered, so each loaded ad stays in the pool and counts as waiting.
        NativePoolWorld a(c.poolSize);
        ASSERT_TRUE(a.Start());
        ASSERT_TRUE(a.Settled());
        EXPECT_EQ(a.Requests(), c.requestsAtStart);
        a.pool().LoadAd();
        ASSERT_TRUE(a.Settled());
        EXPECT_EQ(a.Requests(), c.requestsAfterAnotherLoad);
    }
}

TEST(NativeAdControllerTest, WithoutAnAdUnitIdNothingIsRequested) {
    // Size 1 would allow one request, so the missing id is the only thing that holds it back.
    auto parameters = WithPoolSize(1);
    parameters.Keys.NativeAdId.clear();
    AdmobWorld a(QuietSettings(), TestAds::No, parameters);
    ASSERT_TRUE(a.Start());
    a.admob->NativeAdController().LoadAd();
    a.w.Frames(5);
    EXPECT_EQ(a.RequestCount(AdKind::Native), 0u);
}

}  // namespace
