// Finding an add-on through the automation interface: what is typed into the list's search field
// filters the list at each character, in the app's languages; the ad slots keep their places
// among the results; an empty result says so; the back key empties the field, then closes it,
// then leaves the page; the version filter narrows the results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Walk.h"

namespace {

using namespace testing_support;

// The names the list's entries show, in list order.
std::vector<std::string> ShownNames(AppProcess& app) {
    std::vector<std::string> names;
    const json list = Find(app, "AddonsList")["object"];
    for (const auto& child : list["children"]) {
        if (child["name"] != "AddonEntry") continue;
        for (const auto& part : child["children"])
            if (part["name"] == "AddonNameText") names.push_back(part["components"]["Text"]["text"].get<std::string>());
    }
    return names;
}

bool Found(AppProcess& app, const std::string& name) { return Find(app, name)["found"].get<bool>(); }

json Type(AppProcess& app, const std::string& text) { return app.Send({{"cmd", "type"}, {"text", text}}); }
void Key(AppProcess& app, const std::string& key) { app.Send({{"cmd", "key"}, {"key", key}}); }

void OpenSearch(AppProcess& app) {
    OpenList(app);
    ASSERT_EQ(app.Tap("SearchButton")["ok"], true);
    app.Send({{"cmd", "frames"}, {"n", 2}});
    ASSERT_TRUE(Found(app, "SearchField"));
}

TEST(SearchE2e, TypingFiltersAtEachCharacterAndTheBackKeyEmptiesClosesThenLeaves) {
    AppProcess app;
    OpenSearch(app);
    EXPECT_EQ(ShownNames(app).size(), 12u);
    EXPECT_EQ(TextOf(app, "SearchFieldText"), "Name or description");

    const json typed = Type(app, "CI");
    ASSERT_EQ(typed["ok"], true) << typed.dump();
    EXPECT_EQ(ShownNames(app), (std::vector<std::string>{"City Bus", "Modern City"}));
    EXPECT_EQ(TextOf(app, "SearchFieldText"), "CI|");  // as typed
    Type(app, "ty b");
    EXPECT_EQ(ShownNames(app), (std::vector<std::string>{"City Bus"}));
    Key(app, "backspace");
    Key(app, "backspace");
    EXPECT_EQ(TextOf(app, "SearchFieldText"), "CIty|");
    EXPECT_EQ(ShownNames(app).size(), 2u);

    // A word found in no name or description, and one longer than any: nothing, and the line
    // that says so.
    EXPECT_FALSE(Found(app, "NoAddonMatchesText"));
    Type(app, " helicopterswithoutanyend");
    EXPECT_TRUE(ShownNames(app).empty());
    EXPECT_EQ(TextOf(app, "NoAddonMatchesText"), "No add-on matches");

    // The clear button empties the field: the whole list again.
    ASSERT_EQ(app.Tap("SearchClearButton")["ok"], true);
    EXPECT_EQ(ShownNames(app).size(), 12u);
    EXPECT_FALSE(Found(app, "NoAddonMatchesText"));

    // Back: an empty field closes, and only then does the page go.
    Type(app, "dragon");
    Key(app, "back");
    EXPECT_TRUE(Found(app, "SearchField")) << "the first back empties the field";
    EXPECT_EQ(ShownNames(app).size(), 12u);
    Key(app, "back");
    EXPECT_FALSE(Found(app, "SearchField"));
    EXPECT_EQ(app.Page(), "Addons");
    // Closed, the field takes no typing.
    EXPECT_EQ(Type(app, "bus")["ok"], true);
    EXPECT_EQ(ShownNames(app).size(), 12u);
    Key(app, "back");
    app.Settle();
    EXPECT_EQ(app.Page(), "StartMenu");
}

TEST(SearchE2e, EachLanguageFindsByAWordOfItsOwnNamesIgnoringCaseAndAccents) {
    struct Case {
        const char* locale;
        const char* query;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"ru", "АВТОБ", {"Городской автобус"}}, {"ru", "тяжел", {"Тяжёлый грузовик"}},  // ё found by е
        {"de", "mobel", {"Möbelpaket"}},        {"de", "burg", {"Mittelalterliche Burg"}},
        {"en", "soft shad", {"Soft Shaders"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale + std::string(" ") + c.query);
        AppProcess app({"--locale", c.locale});
        OpenSearch(app);
        Type(app, c.query);
        EXPECT_EQ(ShownNames(app), c.found);
    }
}

TEST(SearchE2e, TheAdSlotsKeepTheirPlacesAmongTheResults) {
    AppProcess app;
    OpenSearch(app);
    // "wi" starts words of five add-ons, none of them next to each other in the catalog.
    Type(app, "wi");
    const auto shown = ShownNames(app);
    ASSERT_EQ(shown.size(), 5u);
    ASSERT_TRUE(WaitForListAds(app, 2)) << ListShape(app);
    // An ad, once filled, follows the 1st and the 4th result, as it follows the 1st, 4th, 7th, ...
    // entry of the whole list.
    EXPECT_EQ(ListShape(app), "EAEEEAE");
}

TEST(SearchE2e, TheVersionFilterNarrowsTheResultsAndKeepsAddonsForAllVersions) {
    AppProcess app;
    OpenSearch(app);
    for (const char* version : {"1.18.x", "1.19.x", "1.20.0 - 1.20.80", "1.20.x", "1.21.x"})
        EXPECT_TRUE(Found(app, std::string("VersionToggle_") + version)) << version;
    ASSERT_EQ(app.Tap("VersionToggle_1.18.x")["ok"], true);
    // The truck and the castle list 1.18.x; the tractor works in all versions.
    EXPECT_EQ(ShownNames(app), (std::vector<std::string>{"Heavy Truck", "Farm Tractor", "Medieval Castle"}));
    Type(app, "farm");
    EXPECT_EQ(ShownNames(app), (std::vector<std::string>{"Farm Tractor"}));
    // Pressed again, the toggle lets every version back.
    ASSERT_EQ(app.Tap("VersionToggle_1.18.x")["ok"], true);
    EXPECT_EQ(ShownNames(app), (std::vector<std::string>{"Farm Tractor"}));
    Key(app, "back");
    EXPECT_EQ(ShownNames(app).size(), 12u);
}

TEST(SearchE2e, TypeRefusesControlCharactersAndSaysHowToErase) {
    AppProcess app;
    OpenSearch(app);
    const json refused = Type(app, "bus\b");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("backspace"), std::string::npos) << refused.dump();
    EXPECT_EQ(TextOf(app, "SearchFieldText"), "Name or description") << "a refused command types nothing";
}

}  // namespace
