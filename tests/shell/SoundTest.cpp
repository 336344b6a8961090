// Click sounds and the sound switch on the real settings page.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <set>

#include "shell/ShellFixture.h"
#include "shell/SoundVolumeControllerButton.h"
#include "support/SmallTmpfs.h"

namespace {

using app::Page;
using testing_support::RecordingLogger;
using testing_support::ShellFixture;
using testing_support::SmallTmpfs;
using testing_support::TempDir;

engine::Color SwitchColor(ShellFixture& f) { return f.Find("SoundSwitch").GetComponent<engine::ui::Image>()->color; }
float Knob(ShellFixture& f) { return f.Find("SoundSwitch").GetComponent<engine::ui::Slider>()->value(); }
std::string SoundIcon(ShellFixture& f) { return f.Find("SoundIcon").GetComponent<engine::ui::Image>()->spriteName(); }

// Allows a small rounding difference, since a blended colour need not land on the exact bits;
// alpha is not compared.
void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
}

TEST(ClickSoundTest, SoundOffPlaysNothingButStillPicksSoTheSequenceIsTheSame) {
    TempDir config;
    ShellFixture f(config);
    f.OpenPage(Page::Settings);
    // Set after the fixture is built, because Compose overwrites it from the stored preference.
    app::ApplicationStartPoint::IsSoundEnabled = false;
    f.Click("PolicyButton");
    EXPECT_TRUE(f.Sounds().empty());

    // A generator that made the same single pick: the next clip is the same in both.
    std::mt19937 expected{7};
    // Draws through a distribution over the three clips rather than calling the generator
    // directly, as one pick may take more than one raw number; comparing the generators compares
    // their whole state.
    std::uniform_int_distribution<std::size_t>(0, 2)(expected);
    EXPECT_EQ(f.random, expected) << "the pick happens with sound off too";
    // The switch is static and outlives the fixture, so it is put back for whatever runs next in
    // this process.
    app::ApplicationStartPoint::IsSoundEnabled = true;
}

// The sounds folder also holds the driving scene's engine hum: a click never plays it.
TEST(ClickSoundTest, ClicksPlayOnlyTheClickClipsOfTheAssetFolder) {
    TempDir config;
    ShellFixture f(config);
    auto* player = f.Find("ButtonSoundPlayer").GetComponent<shell::ButtonSoundPlayer>();
    for (int i = 0; i < 60; ++i) player->Play();
    const auto sounds = f.Sounds();
    EXPECT_EQ(std::set<std::string>(sounds.begin(), sounds.end()),
              (std::set<std::string>{"click1", "click2", "click3"}));
}

TEST(ClickSoundTest, QuickClicksOverlapInsteadOfCuttingEachOtherOff) {
    TempDir config;
    ShellFixture f(config);
    f.OpenPage(Page::Settings);
    // Drops anything recorded while the page opened, so the count below is the three clicks alone.
    f.audio.ClearHistory();
    for (int i = 0; i < 3; ++i) f.Click("LanguageButton");
    const auto& history = f.audio.history();
    ASSERT_EQ(history.size(), 3u);
    for (const auto& record : history) {
        EXPECT_EQ(record.action, engine::audio::PlayRecord::Action::Play) << "no click stops another";
        EXPECT_FALSE(record.loop);
    }
    // No frame runs between the clicks; neighbours on different channels mean that a new click
    // does not take over the one still sounding.
    EXPECT_NE(history[0].channel, history[1].channel);
    EXPECT_NE(history[1].channel, history[2].channel);
}

TEST(SoundSwitchTest, TwoPressesReturnStateAndPreferenceAndBothAnimate) {
    TempDir config;
    ShellFixture f(config);
    f.OpenPage(Page::Settings);
    const engine::Color on = f.Find("SoundSwitch").GetComponent<shell::SoundVolumeControllerButton>()->_onColor;
    const engine::Color off = f.Find("SoundSwitch").GetComponent<shell::SoundVolumeControllerButton>()->_offColor;
    ExpectColor(SwitchColor(f), on);
    EXPECT_EQ(Knob(f), 1);
    EXPECT_EQ(SoundIcon(f), "icon-sound");

    struct Step {
        bool soundAfter;
        int preferenceAfter;
        engine::Color color;
        float knobAtQuarter;  // the knob is linear: half way after 0.25 s
        float knobAtEnd;
        const char* icon;  // the speaker shows the state at once
    };
    for (const Step& step :
         {Step{false, 0, off, 0.5f, 0, "icon-sound-off"}, Step{true, 1, on, 0.5f, 1, "icon-sound"}}) {
        f.Click("SoundSwitch");
        EXPECT_EQ(app::ApplicationStartPoint::IsSoundEnabled, step.soundAfter) << "at once, for the next click";
        EXPECT_EQ(SoundIcon(f), step.icon);
        EXPECT_EQ(f.preferences().GetInt("VolumeValue", -1), step.preferenceAfter);
        f.h().Seconds(0.25);
        EXPECT_NEAR(Knob(f), step.knobAtQuarter, 0.05);
        EXPECT_NE(SwitchColor(f), step.color) << "the colour is still on its way";
        f.h().Seconds(0.3);
        EXPECT_EQ(Knob(f), step.knobAtEnd) << "ends exactly on the target";
        ExpectColor(SwitchColor(f), step.color);
    }
}

TEST(SoundSwitchTest, AStoredZeroStartsSilentAndTheSwitchShowsOffWithoutAnimating) {
    TempDir config;
    {
        RecordingLogger log;
        platform::JsonPreferenceStore(config / "preferences.json", log).SetInt("VolumeValue", 0);
    }
    ShellFixture f(config);
    EXPECT_FALSE(app::ApplicationStartPoint::IsSoundEnabled);
    f.OpenPage(Page::Settings);
    EXPECT_EQ(Knob(f), 0);
    ExpectColor(SwitchColor(f), f.Find("SoundSwitch").GetComponent<shell::SoundVolumeControllerButton>()->_offColor);
    EXPECT_EQ(SoundIcon(f), "icon-sound-off");
    f.Click("PolicyButton");
    EXPECT_TRUE(f.Sounds().empty());
    app::ApplicationStartPoint::IsSoundEnabled = true;
}

// When the choice cannot be kept, the sound still changes for this run and the switch shows it;
// the user is told by a toast, and the failure is logged once.
TEST(SoundSwitchTest, AChoiceThatCannotBeSavedIsShownAndToldOnce) {
    struct Case {
        const char* what;
        std::function<bool(const TempDir&, std::unique_ptr<SmallTmpfs>&)> breakIt;  // false: cannot here
        const char* notice;
        const char* logged;
    };
    const Case cases[] = {
        // A folder is moved aside before the first write, unless something holds it there.
        {"a folder in the file's place that cannot be moved",
         [](const TempDir& config, std::unique_ptr<SmallTmpfs>& disk) {
             std::filesystem::create_directory(config / "preferences.json");
             disk = std::make_unique<SmallTmpfs>(config / "preferences.json", 4096);
             return disk->mounted();
         },
         "SettingNotSaved", "preferences.json"},
        {"a full disk",
         [](const TempDir& config, std::unique_ptr<SmallTmpfs>& disk) {
             disk = std::make_unique<SmallTmpfs>(config.path(), 4096);
             return disk->mounted() && disk->Fill();
         },
         "DiskIsFull", "Disk full."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir config;
        std::unique_ptr<SmallTmpfs> disk;
        if (!c.breakIt(config, disk)) {
            std::cerr << "skipped, cannot be arranged here: " << c.what << "\n";
            continue;
        }
        ShellFixture f(config);
        f.OpenPage(Page::Settings);
        const auto* sw = f.Find("SoundSwitch").GetComponent<shell::SoundVolumeControllerButton>();
        const auto before = f.h().log().Count("error") + f.h().log().Count("exception");
        f.Click("SoundSwitch");
        EXPECT_FALSE(app::ApplicationStartPoint::IsSoundEnabled);
        f.h().Seconds(0.6);
        EXPECT_EQ(Knob(f), 0) << "the switch shows the sound off";
        ExpectColor(SwitchColor(f), sw->_offColor);
        EXPECT_TRUE(f.toast().IsShown());
        EXPECT_EQ(f.toast().shownKey(), c.notice);
        EXPECT_EQ(f.h().log().Count("error") + f.h().log().Count("exception"), before + 1) << f.h().log().Dump();
        EXPECT_TRUE(f.h().log().Contains("error", c.logged)) << f.h().log().Dump();
        app::ApplicationStartPoint::IsSoundEnabled = true;
    }
}

}  // namespace
