// The first network's interstitial, rewarded and app-open adapters against the simulated SDK, whose
// callbacks come on its own thread.
#include <gtest/gtest.h>

#include "ads/first_network/AdmobWorld.h"

namespace {

using namespace testing_support;

// Gives the start of the log line for a failed load; the tests append the SDK's message, such as
// "No fill." The suite runs only with the three full-screen kinds.
std::string LogText(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "Admob inter ad LoadAdError message is ";
        case AdKind::Rewarded:
            return "Admob reward ad LoadAdError message is ";
        case AdKind::AppOpen:
            return "Admob app open ad LoadAdError message is ";
        case AdKind::Banner:
            return "Admob banner ad LoadAdError message is ";
        case AdKind::Native:
            return "Admob native ad LoadAdError message is ";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new kind is left out above.
    return {};
}

class FullScreenAdapterTest : public testing::TestWithParam<AdKind> {
protected:
    AdKind kind() const { return GetParam(); }
};

TEST_P(FullScreenAdapterTest, AShowThatEndsIsAnsweredOnceOnTheMainThreadThenTheNextAdLoads) {
    // Closing answers Watched; only the rewarded ad needs the reward for that.
    const AdsResult onClose = kind() == AdKind::Rewarded ? AdsResult::NotWatched : AdsResult::Watched;
    AdmobWorld a;
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.WaitLoaded(kind()));
    Answers answers;
    a.FullScreen(kind()).ShowAd(answers.Callback());
    ASSERT_TRUE(a.w.Shown("AdOverlay"));
    EXPECT_FALSE(a.FullScreen(kind()).IsLoaded()) << "the ad on screen is not ready for another show";
    a.w.Frames(3);
    EXPECT_TRUE(answers.results.empty()) << "no answer while the ad is on screen";

    a.w.sim.CloseAd();
    ASSERT_TRUE(a.w.Until([&] { return !answers.results.empty(); }));
    // Comparing whole vectors checks the value and the count at once.
    EXPECT_EQ(answers.results, std::vector<AdsResult>{onClose});
    EXPECT_TRUE(answers.allOnMain);
    EXPECT_EQ(a.RequestCount(kind()), 2u) << "the next request starts right after the answer";
    ASSERT_TRUE(a.WaitLoaded(kind()));
    // Ten more frames would bring out a second answer or an extra request.
    a.w.Frames(10);
    EXPECT_EQ(answers.results.size(), 1u);
    EXPECT_EQ(a.RequestCount(kind()), 2u);
}

TEST_P(FullScreenAdapterTest, AFailedDisplayIsAnsweredErrorAndReloads) {
    AdmobWorld a;
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.WaitLoaded(kind()));
    // Scripted after the load, so the ad is ready and only its display fails. The answer is Error,
    // and as after a normal close the next request is already out when the answer is seen.
    a.w.sim.FailNextShow(Network::First, kind());
    Answers answers;
    a.FullScreen(kind()).ShowAd(answers.Callback());
    ASSERT_TRUE(a.w.Until([&] { return !answers.results.empty(); }));
    EXPECT_EQ(answers.results, std::vector<AdsResult>{AdsResult::Error});
    EXPECT_EQ(a.RequestCount(kind()), 2u);
    EXPECT_TRUE(a.WaitLoaded(kind()));
}

// Two ways of having no ad are covered: nothing loaded yet, and a loaded ad that has expired. In
// both, the answer is checked with no frame run after ShowAd, so it has to come from inside the
// call.
TEST_P(FullScreenAdapterTest, WithoutAReadyAdTheAnswerIsNotReadyAtOnceAndNothingLoads) {
    AdmobWorld a;
    Answers beforeStart;
    a.FullScreen(kind()).ShowAd(beforeStart.Callback());
    EXPECT_EQ(beforeStart.results, std::vector<AdsResult>{AdsResult::NotReady});

    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.WaitLoaded(kind()));
    a.w.sim.ExpireLoadedAds(kind());
    EXPECT_FALSE(a.FullScreen(kind()).IsLoaded()) << "an ad the network no longer shows is not loaded";
    Answers expired;
    a.FullScreen(kind()).ShowAd(expired.Callback());
    EXPECT_EQ(expired.results, std::vector<AdsResult>{AdsResult::NotReady});
    a.w.Seconds(2);
    // The one request is the load made by Start. The expired ad is not replaced on its own, nor
    // because somebody tried to show it.
    EXPECT_EQ(a.RequestCount(kind()), 1u) << "a NotReady answer starts no request";
    a.FullScreen(kind()).ShowAd(nullptr);  // no callback: nothing to answer, nothing breaks
}

TEST_P(FullScreenAdapterTest, NoFillStopsTheAdapterForTheRun) {
    AdmobWorld a;
    // Must be scripted before Start, which sends the request it is meant for.
    a.w.sim.FailNextLoad(Network::First, kind(), platform::sim::kNoFillCode);
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.w.Until([&] { return a.Adapter(kind()).isRecieveNoFill(); }));
    // Other kinds show and reload meanwhile; this one never asks again.
    const AdKind other = kind() == AdKind::Interstitial ? AdKind::AppOpen : AdKind::Interstitial;
    // The other kind is driven through a whole show to prove that the no-fill stop belongs to one
    // adapter: its count reaches 2 while this one stays at 1.
    ASSERT_TRUE(a.WaitLoaded(other));
    a.FullScreen(other).ShowAd(nullptr);
    a.w.sim.CloseAd();
    // Longer than the 8 seconds at which the back-off levels out, so a pending retry would have
    // been sent by now. The LoadAd after it checks that an explicit call is refused as well.
    a.w.Seconds(20);
    a.FullScreen(kind()).LoadAd();
    a.w.Frames(3);
    EXPECT_EQ(a.RequestCount(kind()), 1u);
    EXPECT_EQ(a.RequestCount(other), 2u);
    EXPECT_EQ(a.w.h.log().Count("info"), 1u) << a.w.h.log().Dump();
    EXPECT_TRUE(a.w.h.log().Contains("info", LogText(kind()) + "No fill."));
}

TEST_P(FullScreenAdapterTest, FailedLoadsBackOffTwoFourEightEightAndASuccessResetsIt) {
    AdmobWorld a;
    for (int i = 0; i < 4; ++i) a.w.sim.FailNextLoad(Network::First, kind(), 2);
    ASSERT_TRUE(a.Start());
    // The four waits add up to 22 seconds, hence the larger limit.
    ASSERT_TRUE(a.w.Until([&] { return a.FullScreen(kind()).IsLoaded(); }, 60 * 30));
    auto requests = a.w.Requests(kind());
    ASSERT_EQ(requests.size(), 5u);
    // The wait doubles from 2 and stops growing at 8. With the first request at 0, the others
    // follow at about 2, 6, 14 and 22 seconds.
    const double waits[] = {2, 4, 8, 8};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(requests[i + 1].time - requests[i].time, waits[i], 0.1) << "wait " << i + 1;
    EXPECT_EQ(a.w.h.log().Count("info"), 4u);
    EXPECT_TRUE(a.w.h.log().Contains("info", LogText(kind()) + "Network error."));

    // After a success the next failure waits 2 seconds again.
    a.w.sim.FailNextLoad(Network::First, kind(), 0);
    a.FullScreen(kind()).ShowAd(nullptr);
    a.w.sim.CloseAd();
    ASSERT_TRUE(a.w.Until([&] { return a.RequestCount(kind()) == 7; }, 60 * 10));
    requests = a.w.Requests(kind());
    EXPECT_NEAR(requests[6].time - requests[5].time, 2, 0.1);
}

// While the network is away no load goes out and none fails: a retry that comes due waits for the
// network without growing the back-off, and so does the reload after a show.
TEST_P(FullScreenAdapterTest, OfflineARetryAndAReloadWaitForTheNetworkWithoutFailing) {
    AdmobWorld a;
    a.w.sim.FailNextLoad(Network::First, kind(), 2);
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.w.Until([&] { return a.Adapter(kind()).retryAttempt() == 1; }));
    // The network goes away during the first back-off, so the retry comes due while offline.
    a.network.reachable = false;
    a.w.Seconds(20);
    EXPECT_EQ(a.RequestCount(kind()), 1u);
    // A retry sent and failed offline would have raised this to 2. Staying at 1 means that it was
    // held back and not counted as a failure.
    EXPECT_EQ(a.Adapter(kind()).retryAttempt(), 1) << "no second failure";
    a.network.reachable = true;
    // Nothing asks for a load here; the return of the network alone releases the waiting retry.
    ASSERT_TRUE(a.WaitLoaded(kind()));
    EXPECT_EQ(a.RequestCount(kind()), 2u);

    // Switched off before the show, so the ad already loaded still plays and is answered, and only
    // the reload has to wait.
    a.network.reachable = false;
    Answers answers;
    a.FullScreen(kind()).ShowAd(answers.Callback());
    a.w.sim.CloseAd();
    ASSERT_TRUE(a.w.Until([&] { return !answers.results.empty(); }));
    a.w.Seconds(20);
    EXPECT_FALSE(a.FullScreen(kind()).IsLoaded());
    EXPECT_EQ(a.RequestCount(kind()), 2u);
    a.network.reachable = true;
    ASSERT_TRUE(a.WaitLoaded(kind()));
    EXPECT_EQ(a.RequestCount(kind()), 3u);
    // The single line belongs to the scripted failure; both offline waits pass without logging.
    EXPECT_EQ(a.w.h.log().Count("info"), 1u) << a.w.h.log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullScreenAdapterTest, testing::ValuesIn(kFullScreenKinds),
                         [](const testing::TestParamInfo<AdKind>& info) {
                             return std::string(platform::sim::ToString(info.param));
                         });

// The answer comes with the reward and not with the close. The close that follows must add neither
// a second answer nor a second reload, so the request count stays at 2: the first load and one
// reload.
TEST(RewardAdTest, TheEarnedRewardAnswersWatchedOnceAndTheCloseAfterItNothing) {
    AdmobWorld a;
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.WaitLoaded(AdKind::Rewarded));
    Answers answers;
    a.admob->rewardAd().ShowAd(answers.Callback());
    a.w.sim.EarnReward();
    ASSERT_TRUE(a.w.Until([&] { return !answers.results.empty(); }));
    EXPECT_EQ(answers.results, std::vector<AdsResult>{AdsResult::Watched});
    EXPECT_TRUE(a.w.Shown("AdOverlay")) << "the ad stays until the user closes it";
    a.w.sim.CloseAd();
    a.w.Frames(10);
    EXPECT_EQ(answers.results.size(), 1u);
    EXPECT_EQ(a.RequestCount(AdKind::Rewarded), 2u) << "one reload, after the reward";
    EXPECT_TRUE(a.admob->rewardAd().IsLoaded());
}

TEST(RewardAdTest, ARewardAndACloseInTheSameFrameStillAnswerOnce) {
    AdmobWorld a;
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.WaitLoaded(AdKind::Rewarded));
    Answers answers;
    a.admob->rewardAd().ShowAd(answers.Callback());
    a.w.sim.EarnReward();
    a.w.sim.CloseAd();  // both events reach the SDK's thread before the main thread hears of either
    a.w.Frames(10);
    // A close alone would answer NotWatched, so this also shows that the reward wins when both
    // arrive together.
    EXPECT_EQ(answers.results, std::vector<AdsResult>{AdsResult::Watched});
    EXPECT_EQ(a.RequestCount(AdKind::Rewarded), 2u);
}

// The SDK tells of the reward only after the close: the show still counts as watched.
TEST(RewardAdTest, ARewardThatArrivesAfterTheCloseStillCounts) {
    AdmobWorld a;
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(a.WaitLoaded(AdKind::Rewarded));
    Answers answers;
    a.admob->rewardAd().ShowAd(answers.Callback());
    ASSERT_TRUE(a.w.Until([&] { return a.w.sim.presenter().overlay() != nullptr; }));
    // The overlay is driven directly to force the unusual order. No frame runs between the two
    // calls, and the answer must be Watched although the close came first.
    auto* overlay = a.w.sim.presenter().overlay();
    overlay->Close();
    overlay->EndCountdown();  // the reward, after the close
    a.w.Frames(10);
    EXPECT_EQ(answers.results, std::vector<AdsResult>{AdsResult::Watched});
    EXPECT_EQ(a.RequestCount(AdKind::Rewarded), 2u);
}

}  // namespace
