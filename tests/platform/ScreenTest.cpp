/*
 * Checks how Screen arrives at its safe area: from a preset, as the whole screen by default,
 * scaled on a new size and clipped to the bounds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "platform/DevicePresets.h"
#include "platform/Screen.h"

namespace platform {
namespace {

TEST(ScreenTest, FromAPreset) {
    const Screen screen(*FindDevicePreset("notch"));
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.height(), 2340);
    EXPECT_EQ(screen.safeArea(), (engine::Rect{0, 60, 1080, 2190}));
    EXPECT_EQ(screen.dpi(), FindDevicePreset("notch")->dpi);
}

TEST(ScreenTest, WithoutCutOutsTheSafeAreaIsTheScreen) {
    const Screen screen(800, 600, 96);
    EXPECT_EQ(screen.safeArea(), (engine::Rect{0, 0, 800, 600}));
}

TEST(ScreenTest, NewWindowSizeScalesTheCutOuts) {
    Screen screen(*FindDevicePreset("notch"));
    screen.SetSize(540, 1170);
    EXPECT_EQ(screen.width(), 540);
    EXPECT_EQ(screen.height(), 1170);
    // Both sides are halved, so 60 becomes 30 and 2190 becomes 1095.
    EXPECT_EQ(screen.safeArea(), (engine::Rect{0, 30, 540, 1095}));

    Screen plain(1080, 1920, 420);
    plain.SetSize(600, 800);
    EXPECT_EQ(plain.safeArea(), (engine::Rect{0, 0, 600, 800}));
}

TEST(ScreenTest, SafeAreaIsKeptOnTheScreen) {
    Screen screen(1000, 2000, 400);
    screen.SetSafeArea({-10, 100, 2000, 5000});
    // The left edge moves from -10 to 0 and the width is cut to 1000. Starting at 100, only 2000 -
    // 100 = 1900 of height remain.
    EXPECT_EQ(screen.safeArea(), (engine::Rect{0, 100, 1000, 1900}));
}

TEST(ScreenTest, EmptyScreenIsAnArgumentError) {
    EXPECT_THROW(Screen(0, 100, 96), engine::ArgumentError);
    Screen screen(100, 100, 96);
    EXPECT_THROW(screen.SetSize(100, -1), engine::ArgumentError);
    // A refused size leaves the old one in place.
    EXPECT_EQ(screen.width(), 100);
}

}  // namespace
}  // namespace platform
