// The installer's readout of a transfer from a remote origin, in the app's own string tables.
#include "loading/TransferReadout.h"

#include <gtest/gtest.h>

#include "platform/Localization.h"
#include "support/RecordingLogger.h"

namespace {

using loading::TransferProgress;

class TransferReadoutTest : public ::testing::Test {
protected:
    TransferReadoutTest() { localization.Load(); }
    testing_support::RecordingLogger log;
    platform::Localization localization{std::filesystem::path(ADDON_SOURCE_TREE) / "assets" / "strings", log, "en"};
};

TEST_F(TransferReadoutTest, TellsBytesSpeedAndTimeLeftOrTheCountdownInEachLanguage) {
    constexpr std::uint64_t kMiB = 1024 * 1024;
    const struct {
        const char* locale;
        TransferProgress progress;
        double speed;
        const char* text;
    } cases[] = {
        {"en", {0, 0, std::nullopt}, 0, ""},  // nothing from an origin
        {"en", {5 * kMiB / 2, 10 * kMiB, std::nullopt}, 2.0 * kMiB, "2.5 of 10.0 MB · 2.0 MB/s · 0:04 left"},
        {"en", {kMiB, 600 * kMiB, std::nullopt}, 1.0 * kMiB, "1.0 of 600.0 MB · 1.0 MB/s · 9:59 left"},
        {"en", {kMiB, 10 * kMiB, std::nullopt}, 0, "1.0 of 10.0 MB · 0.0 MB/s"},  // no time left to tell
        {"en", {10 * kMiB, 10 * kMiB, std::nullopt}, 3.0 * kMiB, "10.0 of 10.0 MB · 3.0 MB/s"},
        {"en", {kMiB, 10 * kMiB, 102.2}, 0, "Trying again in 3 s"},
        {"ru", {5 * kMiB / 2, 10 * kMiB, std::nullopt}, 2.0 * kMiB, "2,5 из 10,0 МБ · 2,0 МБ/с · осталось 0:04"},
        {"de", {kMiB, 10 * kMiB, 130.0}, 0, "Neuer Versuch in 30 s"},
    };
    for (const auto& c : cases) {
        localization.SelectLocale(c.locale);
        EXPECT_EQ(loading::DescribeTransfer(c.progress, c.speed, 100.0, localization), c.text) << c.text;
    }
}

TEST_F(TransferReadoutTest, SpeedIsAveragedOverTheLastSecondAndTheTextChangesAtMostTenTimesASecond) {
    loading::TransferReadout readout;
    TransferProgress progress{0, 100 * 1024 * 1024, std::nullopt};
    int texts = 0;
    // A frame every 1/60 s for two seconds at 6 MiB/s.
    for (int frame = 0; frame <= 120; ++frame) {
        progress.bytes = static_cast<std::uint64_t>(frame) * 6 * 1024 * 1024 / 60;
        if (readout.Sample(progress, frame / 60.0, localization)) ++texts;
    }
    EXPECT_LE(texts, 21);
    EXPECT_GE(texts, 15);
    EXPECT_NE(readout.text().find("6.0 MB/s"), std::string::npos) << readout.text();
}

}  // namespace
