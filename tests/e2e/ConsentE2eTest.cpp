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

}  // namespace
