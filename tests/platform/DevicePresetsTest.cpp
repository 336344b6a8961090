/*
 * Pins the named screen presets: their size in pixels, their safe area and their lookup by name.
 * Each lookup is asserted before use, because an unknown name gives an empty optional.
 */
#include <gtest/gtest.h>

#include "platform/DevicePresets.h"

namespace platform {
namespace {

TEST(DevicePresetsTest, PhoneIsFullHdWithoutCutOuts) {
    const auto phone = FindDevicePreset("phone");
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->width, 1080);
    EXPECT_EQ(phone->height, 1920);
    EXPECT_EQ(phone->safeArea, (engine::Rect{0, 0, 1080, 1920}));
    EXPECT_GT(phone->dpi, 0);
}

// The safe area starts at y = 60 and is 2190 high, so its top is at 60 + 2190 = 2250, and 2340 -
// 2250 leaves the 90 px above.
TEST(DevicePresetsTest, NotchSafeAreaIsMeasuredFromTheBottom) {
    const auto notch = FindDevicePreset("notch");
    ASSERT_TRUE(notch);
    EXPECT_EQ(notch->width, 1080);
    EXPECT_EQ(notch->height, 2340);
    // 60 px gesture bar below, 90 px status bar and notch above.
    EXPECT_EQ(notch->safeArea, (engine::Rect{0, 60, 1080, 2190}));
    EXPECT_EQ(notch->height - notch->safeArea.yMax(), 90);
}

TEST(DevicePresetsTest, TabletAndSmall) {
    const auto tablet = FindDevicePreset("tablet");
    ASSERT_TRUE(tablet);
    EXPECT_EQ(tablet->width, 1536);
    EXPECT_EQ(tablet->height, 2048);
    const auto small = FindDevicePreset("small");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 720);
    EXPECT_EQ(small->height, 1280);
    EXPECT_EQ(small->safeArea, (engine::Rect{0, 0, 720, 1280}));
}

// Names have to match exactly, capitals included; there is no default preset to fall back on.
TEST(DevicePresetsTest, UnknownNameIsNone) {
    EXPECT_FALSE(FindDevicePreset("watch"));
    EXPECT_FALSE(FindDevicePreset(""));
    EXPECT_FALSE(FindDevicePreset("Phone"));
}

TEST(DevicePresetsTest, NamesForTheErrorText) { EXPECT_EQ(DevicePresetNames(), "phone, notch, tablet, small"); }

TEST(DevicePresetsTest, ThePresetIsTheScreenTheAppIsLaidOutOn) {
    // Uses the notch because its safe area differs from the full screen, so a conversion that
    // ignored it would fail.
    const auto screen = ScreenOf(*FindDevicePreset("notch"));
    EXPECT_EQ(screen.width, 1080);
    EXPECT_EQ(screen.height, 2340);
    EXPECT_EQ((engine::Rect{screen.safeX, screen.safeY, screen.safeWidth, screen.safeHeight}),
              (engine::Rect{0, 60, 1080, 2190}));
}

}  // namespace
}  // namespace platform
