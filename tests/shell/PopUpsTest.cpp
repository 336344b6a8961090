// Pop-ups come and go with a fade and the banner; the start menu's back key offers to quit.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "shell/ShellFixture.h"

namespace {

using app::Page;
using testing_support::ShellFixture;
using testing_support::TempDir;

// Throws through Find when the pop-up is gone, so each reading also proves that it is still in the
// scene.
float Alpha(ShellFixture& f, const std::string& popUp) {
    return f.Find(popUp).GetComponent<engine::ui::CanvasGroup>()->alpha;
}

TEST(PopUpTest, FadesInWithTheBannerHiddenAndItsCloseButtonFadesItOutShowsTheBannerAndRemovesIt) {
    TempDir config;
    ShellFixture f(config);
    f.OpenPage(Page::Settings);
    f.banner().Show();
    f.Click("LanguageButton");
    f.h().Frame();
    EXPECT_FALSE(f.banner().visible) << "hidden while the pop-up is shown";
    EXPECT_LT(Alpha(f, "LanguagePopUp"), 0.2f);
    f.h().Seconds(0.15);
    const float half = Alpha(f, "LanguagePopUp");
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 1.0f);
    // The fade was still under way after 0.15 s; with another 0.2 s it has to be complete.
    f.h().Seconds(0.2);
    EXPECT_EQ(Alpha(f, "LanguagePopUp"), 1.0f);

    f.Click("CloseButton");
    // Read before any frame runs: the banner returns with the click, not at the end of the fade.
    EXPECT_TRUE(f.banner().visible);
    f.h().Seconds(0.15);
    EXPECT_LT(Alpha(f, "LanguagePopUp"), 1.0f);
    EXPECT_TRUE(f.Find("LanguagePopUp").GetComponent<engine::ui::CanvasGroup>()->blocksRaycasts)
        << "it keeps taking input while it fades";
    f.h().Seconds(0.2);
    EXPECT_FALSE(f.Exists("LanguagePopUp"));
}

int ExitPopUps(ShellFixture& f) {
    int n = 0;
    // Only children still alive count, so a destroyed pop-up that is still listed under the page
    // is not mistaken for an open one.
    for (const auto& child : f.Find("StartMenuPage").children()) n += child->IsAlive() && child->name() == "ExitPopUp";
    return n;
}

TEST(ExitPopUpTest, TheBackKeyOpensItOnceClosesItAndOpensItAgain) {
    TempDir config;
    ShellFixture f(config);
    f.OpenPage(Page::StartMenu);
    f.banner().Show();
    f.Back();
    EXPECT_EQ(ExitPopUps(f), 1);
    // The frame the back key made it in draws it transparent and without the banner, not opaque.
    EXPECT_EQ(Alpha(f, "ExitPopUp"), 0.0f);
    EXPECT_FALSE(f.banner().visible);
    f.h().Seconds(0.4);
    f.Back();
    EXPECT_TRUE(f.banner().visible) << "the back key closes it as its close button does";
    f.Back();
    EXPECT_EQ(ExitPopUps(f), 1) << "a press while it fades out opens no second one";
    f.h().Seconds(0.4);
    EXPECT_EQ(ExitPopUps(f), 0);
    EXPECT_EQ(f.opener().currentPage(), Page::StartMenu);
    f.Back();
    EXPECT_EQ(ExitPopUps(f), 1);
    f.Click("CloseButton");
    f.h().Seconds(0.4);
    EXPECT_EQ(ExitPopUps(f), 0);
    EXPECT_EQ(f.quits, 0);
}

// As on a phone, the back key closes the top-most pop-up or sheet first; only with none open do
// the pages' back rules apply.
TEST(PopUpTest, TheBackKeyClosesTheTopMostPopUpBeforeThePageActs) {
    const struct {
        const char* button;
        const char* popUp;
    } cases[] = {{"LanguageButton", "LanguagePopUp"}, {"ShareButton", "ShareSheet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popUp);
        TempDir config;
        ShellFixture f(config);
        f.OpenPage(Page::StartMenu);
        f.OpenPage(Page::Settings);
        f.Click(c.button);
        f.h().Seconds(0.4);
        ASSERT_TRUE(f.Exists(c.popUp));
        f.Back();
        f.h().Seconds(0.4);
        EXPECT_FALSE(f.Exists(c.popUp));
        EXPECT_FALSE(f.Exists("ExitPopUp"));
        EXPECT_EQ(f.opener().currentPage(), Page::Settings) << "the page stays";
        f.Back();
        f.h().Seconds(0.5);
        EXPECT_EQ(f.opener().currentPage(), Page::StartMenu) << "with no pop-up the page's rule applies";
    }
}

TEST(ExitPopUpTest, TheExitButtonQuitsAtOnceEvenWhileThePopUpFadesIn) {
    TempDir config;
    ShellFixture f(config);
    f.OpenPage(Page::StartMenu);
    f.Back();
    f.h().Frame();
    // Guards the premise: with the fade already over, the click below would prove nothing about
    // quitting during it.
    ASSERT_LT(Alpha(f, "ExitPopUp"), 1.0f);
    f.Click("ExitButton");
    EXPECT_EQ(f.quits, 1);
}

}  // namespace
