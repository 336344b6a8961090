// The consent form through the automation interface: it speaks the chosen language, the keyboard
// answers it, and the answer is kept for the next start.
#include <gtest/gtest.h>

#include "Walk.h"
#include "support/TempDir.h"

namespace {

using namespace testing_support;

// Runs the start until the form is up; false when it never comes.
bool WaitForForm(AppProcess& app) {
    for (int i = 0; i < 40; ++i) {
        if (Find(app, "ConsentForm")["found"].get<bool>()) return true;
        app.Send({{"cmd", "wait"}, {"seconds", 0.1}});
    }
    return false;
}

std::string ConsentState(AppProcess& app) {
    return app.Send({{"cmd", "ads"}, {"action", "state"}})["consent"].get<std::string>();
}

TEST(ConsentE2e, TheFormSpeaksTheLocaleAndEscapeDeclinesIt) {
    AppProcess app({"--locale", "ru"});
    ASSERT_TRUE(WaitForForm(app));
    EXPECT_EQ(TextOf(app, "ConsentTitle"), "Ваша конфиденциальность");
    EXPECT_EQ(TextOf(app, "ConsentDeclineButtonLabel"), "Не согласен");
    app.Send({{"cmd", "key"}, {"key", "escape"}});
    app.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_FALSE(Find(app, "ConsentForm")["found"].get<bool>());
    EXPECT_EQ(ConsentState(app), "declined");
    // The start goes on to the menu as after a press of the button.
    EXPECT_TRUE(app.WaitForPage("StartMenu"));
}

TEST(ConsentE2e, AnAnswerGivenOnceIsNotAskedForAgainUntilItIsReset) {
    TempDir config("addon-e2e-config");
    {
        AppProcess first({"--config-dir", config.path().string()});
        ASSERT_TRUE(WaitForForm(first));
        first.Send({{"cmd", "key"}, {"key", "enter"}});
        first.Send({{"cmd", "frames"}, {"n", 2}});
        EXPECT_EQ(ConsentState(first), "obtained");
    }
    AppProcess second({"--config-dir", config.path().string()});
    EXPECT_FALSE(WaitForForm(second)) << "the answer was stored";
    EXPECT_EQ(ConsentState(second), "obtained");
    EXPECT_TRUE(second.WaitForPage("StartMenu"));
    // Reset forgets the stored answer: the next start asks again.
    second.Send({{"cmd", "ads"}, {"action", "consent"}, {"reset", true}});
    EXPECT_EQ(ConsentState(second), "unknown");
    AppProcess third({"--config-dir", config.path().string()});
    EXPECT_TRUE(WaitForForm(third));
}

// Like a real consent service, the simulated one needs the network: an offline first start shows
// no form and goes on to the app, and the form comes once the network is back.
TEST(ConsentE2e, AnOfflineFirstStartAsksOnceTheNetworkIsBack) {
    AppProcess app({"--offline"});
    EXPECT_FALSE(WaitForForm(app));
    EXPECT_EQ(ConsentState(app), "unknown");
    app.Send({{"cmd", "network"}, {"reachable", true}});
    ASSERT_TRUE(WaitForForm(app));
    app.Send({{"cmd", "key"}, {"key", "enter"}});
    app.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(ConsentState(app), "obtained");
}

void OpenSettings(AppProcess& app) {
    ASSERT_TRUE(app.WaitForPage("StartMenu"));
    app.Settle();
    app.Tap("SettingsButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "Settings");
}

// "You can change your choice later": the settings page's privacy choices show the form again,
// and the new answer is the one kept.
TEST(ConsentE2e, PrivacyChoicesShowTheFormAgainAndKeepTheNewAnswer) {
    TempDir config("addon-e2e-config");
    {
        AppProcess app({"--config-dir", config.path().string()});
        ASSERT_TRUE(WaitForForm(app));
        app.Send({{"cmd", "key"}, {"key", "enter"}});
        app.Send({{"cmd", "frames"}, {"n", 2}});
        ASSERT_EQ(ConsentState(app), "obtained");
        OpenSettings(app);
        app.Tap("PrivacyChoicesButton");
        ASSERT_TRUE(WaitForForm(app));
        app.Send({{"cmd", "key"}, {"key", "escape"}});
        app.Send({{"cmd", "frames"}, {"n", 2}});
        EXPECT_EQ(ConsentState(app), "declined");
        EXPECT_EQ(app.Page(), "Settings") << "the back key answered the form and left the page alone";
    }
    AppProcess again({"--config-dir", config.path().string()});
    EXPECT_FALSE(WaitForForm(again));
    EXPECT_EQ(ConsentState(again), "declined");
}

TEST(ConsentE2e, PrivacyChoicesOfflineSayWhyNoFormComes) {
    TempDir config("addon-e2e-config");
    AppProcess app({"--config-dir", config.path().string()});
    ASSERT_TRUE(WaitForForm(app));
    app.Send({{"cmd", "key"}, {"key", "enter"}});
    OpenSettings(app);
    app.Send({{"cmd", "network"}, {"reachable", false}});
    app.Tap("PrivacyChoicesButton");
    EXPECT_EQ(WaitForToast(app), "The privacy choices need the internet: try again when online");
    EXPECT_FALSE(Find(app, "ConsentForm")["found"].get<bool>());
}

}  // namespace
