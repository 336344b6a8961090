// Native ads loading on the SDK's thread while views register and are destroyed on the main
// thread. Run under ThreadSanitizer (the tsan preset) this shows that the pool's queue and loading
// flag are shared safely; under AddressSanitizer, that no destroyed view is ever filled.
#include <gtest/gtest.h>

#include <random>

#include "ads/native/NativePoolWorld.h"

namespace {

using namespace testing_support;

TEST(NativeAdStressTest, LoadsRaceViewsThatComeAndGoAndEveryViewIsFilledAtMostOnce) {
    auto settings = QuietSettings();
    settings.first.kinds[AdKind::Native].fillRate = 0.8;
    NativePoolWorld a(1, settings);
    ASSERT_TRUE(a.Start());

    std::mt19937 random(7);
    std::vector<std::unique_ptr<RecordingView>> views;
    int nextId = 0, filledAndGone = 0;
    constexpr int kFills = 1500, kFrameLimit = 200000;
    for (int frame = 0; frame < kFrameLimit && static_cast<int>(a.fillOrder.size()) < kFills; ++frame) {
        const unsigned roll = random() % 4;
        if (roll < 2) views.push_back(a.View(nextId++));
        if (roll == 2 && !views.empty()) {
            auto it = views.begin() + static_cast<long>(random() % views.size());
            filledAndGone += (*it)->fills;
            views.erase(it);
        }
        // Large steps keep the back-offs short; the SDK's thread is not waited for.
        a.w.h.Frame(0.25);
    }
    ASSERT_GE(static_cast<int>(a.fillOrder.size()), kFills);
    int filledNow = 0;
    for (auto& v : views) {
        EXPECT_LE(v->fills, 1);
        filledNow += v->fills;
    }
    std::sort(a.fillOrder.begin(), a.fillOrder.end());
    EXPECT_EQ(std::adjacent_find(a.fillOrder.begin(), a.fillOrder.end()), a.fillOrder.end()) << "a view filled twice";
    EXPECT_EQ(filledNow + filledAndGone, static_cast<int>(a.fillOrder.size()));
}

}  // namespace
