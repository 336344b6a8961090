// The settings page, its language carousel and the return to where it was entered from.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "shell/LocaleScroll.h"
#include "shell/ShellFixture.h"

namespace {

using app::Page;
using testing_support::ShellFixture;
using testing_support::TempDir;

// A strings folder with these locales and a "UI" table each.
std::filesystem::path WriteLocales(const TempDir& dir, const std::vector<std::string>& codes) {
    // The list keeps the order of `codes`, which is the order the carousel steps through. For the
    // code a, the table a.json holds {"UI": {"SettingsTitle": "title-a"}}, so the page title tells
    // which locale is in use.
    const auto strings = dir / "strings";
    std::filesystem::create_directories(strings);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& code : codes) {
        list.push_back({{"code", code}, {"name", code}, {"flag", ""}});
        // The unnamed stream closes at the end of the statement, so each table is fully written
        // before a fixture loads it.
        std::ofstream(strings / (code + ".json")) << nlohmann::json{{"UI", {{"SettingsTitle", "title-" + code}}}};
    }
    std::ofstream(strings / "locales.json") << nlohmann::json{{"locales", list}};
    return strings;
}

std::string FlagName(ShellFixture& f, const std::string& image) {
    // Reads the name FlagOf gave the texture, such as flag-b for the locale b, through the sprite
    // the image shows now.
    return f.Find(image).GetComponent<engine::ui::Image>()->sprite->texture->name;
}
std::vector<std::string> Flags(ShellFixture& f) {
    return {FlagName(f, "PreviousLocaleFlag"), FlagName(f, "CurrentLocaleFlag"), FlagName(f, "NextLocaleFlag")};
}

void OpenLanguagePopUp(ShellFixture& f) {
    f.OpenPage(Page::Settings);
    f.Click("LanguageButton");
    // Waits out the pop-up's fade, so the tests start from a pop-up at rest.
    f.h().Seconds(0.4);
}

TEST(LocaleScrollTest, TheFlagsStepThroughTheLocalesAsARingInBothDirections) {
    TempDir dir;
    // One folder serves twice: the preference file lies in it and the string tables in its strings
    // folder.
    ShellFixture f(dir, WriteLocales(dir, {"a", "b", "c"}));
    f.localization().SelectLocale("b");
    OpenLanguagePopUp(f);
    EXPECT_EQ(Flags(f), (std::vector<std::string>{"flag-a", "flag-b", "flag-c"}));

    struct Press {
        const char* button;
        const char* selected;
        std::vector<std::string> flags;
    };
    // Each press starts where the one before ended: b steps to c, whose next flag wraps round to
    // a; c steps to a, whose previous flag is c; and going back from a wraps to c.
    for (const Press& press : {Press{"NextLocaleButton", "c", {"flag-b", "flag-c", "flag-a"}},
                               Press{"NextLocaleButton", "a", {"flag-c", "flag-a", "flag-b"}},
                               Press{"PreviousLocaleButton", "c", {"flag-b", "flag-c", "flag-a"}}}) {
        f.Click(press.button);
        EXPECT_EQ(Flags(f), press.flags) << "the flags move at once";
        // The flags are compared before this, the selected locale and the title only after two
        // frames have let the change go through.
        f.h().Frames(2);
        EXPECT_EQ(f.localization().SelectedLocale().code, press.selected);
        EXPECT_EQ(f.TextOf("TitleText"), std::string("title-") + press.selected) << "the page follows at once";
    }
}

TEST(LocaleScrollTest, WithOneLocaleAllFlagsAreItAndBothArrowsReselectIt) {
    TempDir dir;
    ShellFixture f(dir, WriteLocales(dir, {"a"}));
    OpenLanguagePopUp(f);
    // In a ring of one, the neighbour on either side is the locale itself.
    EXPECT_EQ(Flags(f), (std::vector<std::string>{"flag-a", "flag-a", "flag-a"}));
    for (const char* button : {"NextLocaleButton", "PreviousLocaleButton"}) {
        f.Click(button);
        f.h().Frames(2);
        EXPECT_EQ(f.localization().SelectedLocale().code, "a");
        EXPECT_EQ(Flags(f), (std::vector<std::string>{"flag-a", "flag-a", "flag-a"}));
    }
}

TEST(LocaleScrollTest, ASecondPressInTheSameFrameIsDropped) {
    TempDir dir;
    ShellFixture f(dir, WriteLocales(dir, {"a", "b", "c"}));
    OpenLanguagePopUp(f);
    f.Click("NextLocaleButton");
    f.Click("NextLocaleButton");
    EXPECT_FALSE(f.Find("LanguagePopUp").GetComponent<shell::LocaleScroll>()->canChange());
    f.h().Frames(2);
    // One accepted step from a ends at b; had the second press counted, it would be c.
    EXPECT_EQ(f.localization().SelectedLocale().code, "b");
    EXPECT_EQ(FlagName(f, "CurrentLocaleFlag"), "flag-b");
    EXPECT_TRUE(f.Find("LanguagePopUp").GetComponent<shell::LocaleScroll>()->canChange());
}

TEST(SettingsPageTest, EachPressOfTheLanguageButtonOpensOneMorePopUpOnTop) {
    TempDir config;
    ShellFixture f(config);
    f.OpenPage(Page::Settings);
    f.Click("LanguageButton");
    f.Click("LanguageButton");
    f.h().Frame();
    auto& page = f.Find("SettingsPage");
    int popUps = 0;
    for (const auto& child : page.children()) popUps += child->name() == "LanguagePopUp";
    EXPECT_EQ(popUps, 2);
    EXPECT_EQ(page.children().back()->name(), "LanguagePopUp") << "the newest is drawn last, above the other";
}

TEST(SettingsPageTest, TheReturnButtonGoesBackToWhereTheSettingsWereFirstEnteredFrom) {
    for (const char* via : {"PolicyButton", "InstructionButton"}) {
        SCOPED_TRACE(via);
        TempDir config;
        ShellFixture f(config);
        f.OpenPage(Page::StartMenu);
        f.OpenPage(Page::Settings);
        f.Click(via);
        f.h().Seconds(0.5);
        f.Click("ReturnButton");  // the policy or instruction page's own: back to the settings
        f.h().Seconds(0.5);
        // An ASSERT, because the next press only means something when the settings are showing
        // again.
        ASSERT_EQ(f.opener().currentPage(), Page::Settings);
        f.Click("ReturnButton");
        f.h().Seconds(0.5);
        // The detour does not become the new origin: start menu, settings, policy, settings still
        // leads back to the start menu.
        EXPECT_EQ(f.opener().currentPage(), Page::StartMenu);
    }
}

}  // namespace
