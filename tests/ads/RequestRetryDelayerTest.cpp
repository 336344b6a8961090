#include <gtest/gtest.h>

#include <stop_token>
#include <vector>

#include "ads/RequestRetryDelayer.h"
#include "engine/Errors.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

// A scene with nothing in it: the delayer waits on its scheduler.
Harness EmptyScene() {
    return Harness([](engine::Scene&, engine::DiContainer&) {});
}

// Real seconds until the wait completes, in 10 ms frames (the waits are whole milliseconds).
double Measure(Harness& h, engine::Task<> wait) {
    const double start = h.clock().Now();
    for (int frames = 0; !wait.IsCompleted() && frames < 100000; ++frames) h.Frame(0.01);
    EXPECT_TRUE(wait.IsCompleted());
    wait.Result();
    return h.clock().Now() - start;
}

struct BackoffCase {
    int maxRetryAttempt;
    std::vector<double> waitsBeforeReset;
    double waitAfterReset;
};

class RequestRetryDelayerBackoff : public ::testing::TestWithParam<BackoffCase> {};

TEST_P(RequestRetryDelayerBackoff, WaitsGrowToTheCapAndStartOverAfterReset) {
    const auto& c = GetParam();
    Harness h = EmptyScene();
    ads::RequestRetryDelayer delayer(c.maxRetryAttempt, h.scene().scheduler());
    for (double expected : c.waitsBeforeReset) {
        // The frame in which it completes is the first at or after the due time.
        EXPECT_NEAR(Measure(h, delayer.Wait()), expected, 0.0101) << "attempt " << delayer.retryAttempt();
    }
    delayer.Reset();
    EXPECT_NEAR(Measure(h, delayer.Wait()), c.waitAfterReset, 0.0101);
}

INSTANTIATE_TEST_SUITE_P(Caps, RequestRetryDelayerBackoff,
                         ::testing::Values(BackoffCase{3, {2, 4, 8, 8, 8}, 2}, BackoffCase{0, {1, 1}, 1}));

TEST(RequestRetryDelayer, RunsOnTheRealClockWhileGameTimeStandsStill) {
    Harness h = EmptyScene();
    ads::RequestRetryDelayer delayer(3, h.scene().scheduler());
    h.loop().time().timeScale = 0;
    auto wait = delayer.Wait();
    h.Seconds(1.99);
    EXPECT_FALSE(wait.IsCompleted());
    h.Seconds(0.02);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_EQ(h.scene().time().time, 0.0);
}

TEST(RequestRetryDelayer, AStoppedTokenEndsTheWaitWithOperationCanceled) {
    Harness h = EmptyScene();
    ads::RequestRetryDelayer delayer(3, h.scene().scheduler());
    std::stop_source stop;
    auto wait = delayer.Wait(stop.get_token());
    h.Frame();
    stop.request_stop();
    h.Frame();
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_THROW(wait.Result(), engine::OperationCanceled);
    // A cancelled wait still counts as an attempt: the next one waits 4 s.
    EXPECT_NEAR(Measure(h, delayer.Wait()), 4, 0.0101);
}

}  // namespace
