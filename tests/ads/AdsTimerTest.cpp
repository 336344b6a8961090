#include <gtest/gtest.h>

#include "ads/AdsTimer.h"
#include "engine/Clock.h"

namespace {

TEST(AdsTimer, StartsOutEnded) {
    engine::ManualClock clock;
    ads::AdsTimer timer(5, clock);
    EXPECT_TRUE(timer.IsTimerEnd());
}

struct CooldownCase {
    float seconds;
    double runsUntil;  // real seconds the cooldown lasts (0: it never runs)
};

class AdsTimerCooldown : public ::testing::TestWithParam<CooldownCase> {};

TEST_P(AdsTimerCooldown, EndsAfterItsDurationInWholeMilliseconds) {
    const auto c = GetParam();
    engine::ManualClock clock;
    ads::AdsTimer timer(c.seconds, clock);
    timer.StartTimer();
    if (c.runsUntil == 0) {
        EXPECT_TRUE(timer.IsTimerEnd());
        return;
    }
    EXPECT_FALSE(timer.IsTimerEnd());
    clock.Advance(c.runsUntil - 0.0005);
    EXPECT_FALSE(timer.IsTimerEnd());
    clock.Advance(0.0006);  // a little past it, clear of rounding in the clock's sums
    EXPECT_TRUE(timer.IsTimerEnd());
}

INSTANTIATE_TEST_SUITE_P(Durations, AdsTimerCooldown,
                         ::testing::Values(CooldownCase{5, 5}, CooldownCase{2.5f, 2.5},
                                           CooldownCase{0.0019f, 0.001},  // 1.9 ms is truncated to 1 ms
                                           CooldownCase{0, 0}));

TEST(AdsTimer, ARestartAbandonsTheRunningCooldown) {
    engine::ManualClock clock;
    ads::AdsTimer timer(5, clock);
    timer.StartTimer();
    clock.Advance(3);
    timer.StartTimer();
    clock.Advance(4.9);  // 7.9 s after the first start: that one would be over
    EXPECT_FALSE(timer.IsTimerEnd());
    clock.Advance(0.11);
    EXPECT_TRUE(timer.IsTimerEnd());
}

}  // namespace
