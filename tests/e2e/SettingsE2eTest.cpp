// The settings page through the automation interface: sound and language, kept across a restart.
#include <gtest/gtest.h>

#include "AppProcess.h"
#include "support/TempDir.h"

namespace {

using testing_support::AppProcess;
using testing_support::TempDir;

nlohmann::json Find(AppProcess& app, const std::string& name) { return app.Send({{"cmd", "find"}, {"name", name}}); }
// Expects the object to exist and have a text: a missing one is null in the JSON, and reading null
// as a string throws, which fails the test.
std::string TextOf(AppProcess& app, const std::string& name) {
    return Find(app, name)["object"]["components"]["Text"]["text"].get<std::string>();
}
nlohmann::json Shell(AppProcess& app) { return app.Send({{"cmd", "shell"}}); }

// Returns void because the ASSERT macros need it. A failed one leaves only this function, and the
// calling test goes on. Its tap on the settings button also counts as a click while sound is on.
void OpenSettings(AppProcess& app) {
    ASSERT_TRUE(app.WaitForPage("StartMenu", 30));
    app.Settle();
    ASSERT_TRUE(app.Tap("SettingsButton")["ok"].get<bool>());
    app.Settle();
    ASSERT_EQ(app.Page(), "Settings");
}

TEST(SettingsE2e, SoundOffAndRussianAreKeptAcrossARestart) {
    // Declared outside the block so that it outlives the first process. The block's end stops that
    // process before the second one starts on the same directory.
    TempDir config;
    {
        AppProcess app({"--config-dir", config.path().string()});
        OpenSettings(app);
        EXPECT_EQ(Shell(app)["sounds"].size(), 1u) << "the settings button clicked";
        // The switch's own press still clicks: its click comes before the switch turns sound off.
        app.Tap("SoundSwitch");
        app.Send({{"cmd", "wait"}, {"seconds", 0.6}});
        // One click from the settings button and one from the switch make 2; this is the base for
        // the check after the language presses.
        ASSERT_EQ(Shell(app)["sounds"].size(), 2u);
        EXPECT_EQ(Find(app, "SoundSwitch")["object"]["components"]["Slider"]["value"], 0.0);
        app.Tap("LanguageButton");
        app.Send({{"cmd", "wait"}, {"seconds", 0.4}});
        // en, ru, de: one step on is Russian.
        app.Tap("NextLocaleButton");
        app.Send({{"cmd", "frames"}, {"n", 3}});
        EXPECT_EQ(Shell(app)["locale"], "ru");
        EXPECT_EQ(TextOf(app, "TitleText"), "Настройки") << "the page behind the pop-up follows at once";
        // Two more buttons were pressed since the count was 2, so an unchanged count shows the
        // switch took effect.
        EXPECT_EQ(Shell(app)["sounds"].size(), 2u) << "nothing clicks with sound off";
        app.Tap("CloseButton");
        app.Send({{"cmd", "wait"}, {"seconds", 0.4}});
        app.Tap("ReturnButton");
        app.Settle();
        app.Tap("AddonsButton");
        app.Settle();
        ASSERT_EQ(app.Page(), "Addons");
        // A page opened after the change must be in Russian too, not just the one that was
        // showing.
        EXPECT_EQ(TextOf(app, "TitleText"), "Аддоны");
    }
    // Gets no locale option, so Russian and silence can only come from the config directory.
    AppProcess again({"--config-dir", config.path().string()});
    OpenSettings(again);
    EXPECT_EQ(Shell(again)["locale"], "ru");
    EXPECT_EQ(TextOf(again, "TitleText"), "Настройки");
    // Opening the settings pressed the same button that gave one sound in the first run, so sound
    // was already off before that press.
    EXPECT_TRUE(Shell(again)["sounds"].empty()) << "still silent";
    EXPECT_EQ(Find(again, "SoundSwitch")["object"]["components"]["Slider"]["value"], 0.0);
}

TEST(SettingsE2e, StoreButtonsOpenAndShareTheSameLinkWithoutABrowser) {
    AppProcess app;
    OpenSettings(app);
    app.Tap("RateUsButton");
    app.Tap("ShareButton");
    app.Send({{"cmd", "frames"}, {"n", 2}});
    const auto state = Shell(app);
    // Two presses but one link: sharing opens nothing itself. This must hold before the first link
    // is read below.
    ASSERT_EQ(state["links"].size(), 1u);
    EXPECT_EQ(state["shared"], nlohmann::json::array({state["links"][0]}));
    EXPECT_EQ(state["clipboard"], state["links"][0]);
    EXPECT_TRUE(Find(app, "ShareSheet")["found"].get<bool>());
}

TEST(SettingsE2e, TheExitButtonOfTheStartMenuEndsTheProcessWithStatusZero) {
    AppProcess app;
    ASSERT_TRUE(app.WaitForPage("StartMenu", 30));
    app.Settle();
    app.Send({{"cmd", "key"}, {"key", "back"}});
    app.DismissAds();  // the back key also asks for an interstitial
    // On the menu the back key asks first instead of quitting, so the process is still there to
    // answer.
    ASSERT_TRUE(Find(app, "ExitPopUp")["found"].get<bool>());
    EXPECT_TRUE(app.Tap("ExitButton")["ok"].get<bool>()) << "the command that quits is still answered";
    EXPECT_EQ(app.WaitForExit(), 0);
}

}  // namespace
