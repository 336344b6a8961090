#include "loading/ProgressFilter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ProgressFilter, PassesOnOnlyChangesAndStartsAfreshAfterAReset) {
    loading::Event<float> event;
    std::vector<float> seen;
    event.Subscribe([&](float p) { seen.push_back(p); });
    loading::ProgressFilter filter;
    for (float p : {0.0f, 0.0f, 0.5f, 0.5f, 1.0f}) filter.Offer(p, event);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 1.0f}));

    filter.Reset();
    filter.Offer(1.0f, event);  // the same as the last value of the run before
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(seen.size(), 4u);

    // A change smaller than a millionth is no change; a slightly bigger one is.
    filter.Offer(1.0f - 1e-7f, event);
    EXPECT_EQ(seen.size(), 4u);
    filter.Offer(0.999f, event);
    EXPECT_EQ(seen.size(), 5u);
}

TEST(ProgressFilter, ApproximateEqualityNearZero) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_TRUE(loading::ProgressFilter::ApproximatelyEqual(0.0f, 7 * tiny));
    EXPECT_FALSE(loading::ProgressFilter::ApproximatelyEqual(0.0f, 8 * tiny));
    EXPECT_FALSE(loading::ProgressFilter::ApproximatelyEqual(-1.0f, 0.0f));
}

}  // namespace
