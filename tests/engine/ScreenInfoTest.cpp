/*
 * Checks how screen data follows a change of window size. Resized scales the safe area by the same
 * ratio as the screen, and returns the old data unchanged when the new size is zero or negative.
 */
#include <gtest/gtest.h>

#include "engine/ScreenInfo.h"

namespace engine {
namespace {

bool Same(const ScreenInfo& a, const ScreenInfo& b) {
    return a.width == b.width && a.height == b.height && a.safeX == b.safeX && a.safeY == b.safeY &&
           a.safeWidth == b.safeWidth && a.safeHeight == b.safeHeight;
}

TEST(ScreenInfoTest, ANewSizeScalesTheCutOutsAndAnEmptyOneIsIgnored) {
    // The safe area leaves 60 units free on one side and 2340 - 60 - 2190 = 90 on the other. At
    // half size these become 30 and 45, with a safe height of 1095.
    const ScreenInfo notch{1080, 2340, 0, 60, 1080, 2190};
    const struct {
        const char* name;
        ScreenInfo from;
        float width, height;
        ScreenInfo expected;
    } cases[] = {
        {"half size halves the bars", notch, 540, 1170, {540, 1170, 0, 30, 540, 1095}},
        {"without cut-outs the safe area stays the screen", PlainScreen(1080, 1920), 600, 800, PlainScreen(600, 800)},
        {"a minimised window", notch, 0, 0, notch},
        {"a negative height", notch, 540, -1, notch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenInfo got = Resized(c.from, c.width, c.height);
        EXPECT_TRUE(Same(got, c.expected)) << got.width << "x" << got.height << " safe " << got.safeX << ","
                                           << got.safeY << " " << got.safeWidth << "x" << got.safeHeight;
    }
}

}  // namespace
}  // namespace engine
