/*
 * Checks how the full-screen waterfalls choose an adapter and carry its answer back to the caller.
 * A request goes to the first loaded adapter in the order of adding, and the callback runs when
 * that adapter's show ends; with nothing loaded it gets NotReady at once. The app-open tests also
 * cover a guard: while one show is unanswered, further requests are dropped without an answer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ads/AppOpenAdWaterfall.h"
#include "ads/InterAdWaterfall.h"
#include "ads/RewardAdWaterfall.h"
#include "support/FakeAdNetworks.h"

using ads::AdsResult;
using namespace testing_support;

namespace {

struct ServeCase {
    bool firstLoaded;
    bool secondLoaded;
    const char* servedBy;  // the adapter whose show is called, or nullptr
};

// Both full-screen waterfalls pick the same way; run the table over each.
template <class TWaterfall, class TFake>
void CheckServe(const ServeCase& c) {
    CallLog calls;
    TFake first("first", &calls), second("second", &calls);
    first.loaded = c.firstLoaded;
    second.loaded = c.secondLoaded;
    TWaterfall waterfall;
    waterfall.AddLastToWaterfall(first);
    waterfall.AddLastToWaterfall(second);

    std::vector<AdsResult> answers;
    EXPECT_EQ(waterfall.IsLoaded(), c.firstLoaded || c.secondLoaded);
    waterfall.ShowAd([&](AdsResult r) { answers.push_back(r); });
    if (c.servedBy) {
        // Comparing the whole log also proves that the other adapter was not asked.
        EXPECT_EQ(calls, (CallLog{std::string(c.servedBy) + ".show"}));
        EXPECT_TRUE(answers.empty());  // the adapter answers when the ad ends
        (first.showing() ? first : second).Answer(AdsResult::Watched);
        // The adapter's result has to arrive unchanged and exactly once.
        EXPECT_EQ(answers, (std::vector<AdsResult>{AdsResult::Watched}));
    } else {
        EXPECT_TRUE(calls.empty());
        // Already answered when ShowAd returns, since no adapter is left to do it later.
        EXPECT_EQ(answers, (std::vector<AdsResult>{AdsResult::NotReady}));
    }
    // Waterfalls never load by themselves.
    for (auto& call : calls) EXPECT_EQ(call.find(".load"), std::string::npos) << call;
}

class FullScreenWaterfallServe : public ::testing::TestWithParam<ServeCase> {};

TEST_P(FullScreenWaterfallServe, TheFirstLoadedAdapterInOrderServes) {
    CheckServe<ads::InterAdWaterfall, FakeInterAd>(GetParam());
    CheckServe<ads::RewardAdWaterfall, FakeRewardAd>(GetParam());
}

// With {false, true} the first adapter is passed over without a show request, so the log holds
// only "second.show"; with {true, true} the order of adding decides.
INSTANTIATE_TEST_SUITE_P(Loads, FullScreenWaterfallServe,
                         ::testing::Values(ServeCase{true, true, "first"}, ServeCase{false, true, "second"},
                                           ServeCase{true, false, "first"}, ServeCase{false, false, nullptr}));

TEST(FullScreenWaterfall, NothingLoadedAndNoCallbackDoesNothing) {
    CallLog calls;
    FakeInterAd ad("first", &calls);
    ads::InterAdWaterfall waterfall;
    waterfall.AddLastToWaterfall(ad);
    waterfall.ShowAd({});  // must not call an empty callback
    EXPECT_TRUE(calls.empty());
}

TEST(FullScreenWaterfall, AnAdapterThatCannotShowAnswersItselfAndTheNextIsNotTried) {
    CallLog calls;
    FakeInterAd first("first", &calls), second("second", &calls);
    // The second adapter is loaded as well, so a single "first.show" in the log proves that an
    // Error ends the request instead of moving it on.
    first.loaded = second.loaded = true;
    ads::InterAdWaterfall waterfall;
    waterfall.AddLastToWaterfall(first);
    waterfall.AddLastToWaterfall(second);
    std::vector<AdsResult> answers;
    waterfall.ShowAd([&](AdsResult r) { answers.push_back(r); });
    first.Answer(AdsResult::Error);
    EXPECT_EQ(answers, (std::vector<AdsResult>{AdsResult::Error}));
    EXPECT_EQ(calls, (CallLog{"first.show"}));
}

// The guard must open again whatever the result, failures included; if one result left it shut,
// later app-open requests would be dropped.
class AppOpenGuard : public ::testing::TestWithParam<AdsResult> {};

TEST_P(AppOpenGuard, AShowThatHasNotAnsweredDropsFurtherRequestsUntilItAnswers) {
    CallLog calls;
    FakeAppOpenAd ad("appOpen", &calls);
    ad.loaded = true;
    ads::AppOpenAdWaterfall waterfall;
    waterfall.AddLastToWaterfall(ad);

    std::vector<AdsResult> answers;
    waterfall.ShowAd([&](AdsResult r) { answers.push_back(r); });
    int secondCalls = 0;
    waterfall.ShowAd([&](AdsResult) { ++secondCalls; });
    EXPECT_EQ(calls, (CallLog{"appOpen.show"}));  // neither the adapter nor the callback
    EXPECT_EQ(secondCalls, 0);
    EXPECT_FALSE(waterfall.isAppOpenClosed());

    ad.Answer(GetParam());
    EXPECT_EQ(answers, (std::vector<AdsResult>{GetParam()}));
    EXPECT_TRUE(waterfall.isAppOpenClosed());
    // The fake is still loaded, so a second "appOpen.show" depends only on the guard having
    // opened.
    waterfall.ShowAd({});
    EXPECT_EQ(calls, (CallLog{"appOpen.show", "appOpen.show"}));
}

INSTANTIATE_TEST_SUITE_P(AnyResult, AppOpenGuard,
                         ::testing::Values(AdsResult::Watched, AdsResult::NotWatched, AdsResult::NotReady,
                                           AdsResult::Error));

TEST(AppOpenWaterfall, NothingLoadedAnswersNotReadyAndStaysClosed) {
    FakeAppOpenAd ad("appOpen", nullptr);
    ads::AppOpenAdWaterfall waterfall;
    waterfall.AddLastToWaterfall(ad);
    std::optional<AdsResult> answer;
    waterfall.ShowAd([&](AdsResult r) { answer = r; });
    EXPECT_EQ(answer, AdsResult::NotReady);
    // A request that put nothing on screen must not leave the guard shut, or the next one would be
    // dropped with no show to wait for.
    EXPECT_TRUE(waterfall.isAppOpenClosed());
}

}  // namespace
