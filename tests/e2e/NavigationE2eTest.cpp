#include <gtest/gtest.h>
#include <sys/stat.h>

#include "AppProcess.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"

using nlohmann::json;
using testing_support::AppProcess;

namespace {

// Searches depth first and stops at the first text that contains the part. A node without a Text
// component is not a dead end, since its children are still searched, and a node without children
// counts as having none.
bool HasText(const json& node, const std::string& part) {
    if (node.contains("components") && node["components"].contains("Text") &&
        node["components"]["Text"]["text"].get<std::string>().find(part) != std::string::npos)
        return true;
    for (auto& c : node.value("children", json::array()))
        if (HasText(c, part)) return true;
    return false;
}

}  // namespace

TEST(AppE2e, StartsOnTheLoadingPageAndWalksTheMenuByTapsAndBackKey) {
    AppProcess app({"--locale", "ru"});
    auto frames = app.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(frames["ok"], true);
    // Exactly 2 shows that no frame ran before the first command, so the loading page is still
    // there to be seen.
    EXPECT_EQ(frames["frame"], 2);
    EXPECT_EQ(app.Page(), "StartLoading");
    ASSERT_TRUE(app.WaitForPage("StartMenu")) << "the loading bar leads to the menu";
    app.Settle();
    app.Tap("SettingsButton");
    app.Settle();
    app.Tap("PolicyButton");
    app.Settle();
    EXPECT_EQ(app.Page(), "Politics");
    app.Send({{"cmd", "key"}, {"key", "back"}});
    app.Settle();
    EXPECT_EQ(app.Page(), "Settings");
    app.Send({{"cmd", "key"}, {"key", "back"}});  // back where settings was entered from
    app.Settle();
    EXPECT_EQ(app.Page(), "StartMenu");
    auto dump = app.Send({{"cmd", "dump"}});
    // Checked after the whole walk, so a page change that left the time paused would show here.
    EXPECT_EQ(dump["timeScale"], 1.0);
    bool cyrillic = false;
    for (auto& o : dump["objects"]) cyrillic = cyrillic || HasText(o, "Настройки");
    EXPECT_TRUE(cyrillic) << "the Russian table is shown";

    const auto shot = app.dir() / "menu.png";
    EXPECT_EQ(app.Send({{"cmd", "screenshot"}, {"file", shot.string()}})["ok"], true);
    // The size only rules out an empty or stub file; what the picture shows is not checked.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    EXPECT_EQ(app.Send({{"cmd", "quit"}})["ok"], true);
}

// A picture that cannot be written whole is an error, and no part of it is left behind.
TEST(AppE2e, AScreenshotThatCannotBeWrittenWhollyIsAnErrorAndLeavesNothing) {
    const testing_support::TempDir full("addon-e2e-full");
    // Locals are destroyed in reverse order: the app ends first, then the disk goes, then the
    // directory it lies on.
    const testing_support::SmallTmpfs disk(full.path(), 8 * 1024);  // before the app, which must see it
    AppProcess app;
    app.Send({{"cmd", "frames"}, {"n", 2}});
    struct stat device {};
    ASSERT_EQ(::stat("/dev/full", &device), 0);

    auto answer = app.Send({{"cmd", "screenshot"}, {"file", "/dev/full"}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer.value("error", "").find("not a regular file"), std::string::npos) << answer.dump();
    struct stat after {};
    // Looks at the device again because clearing up after a failed write could have deleted it or
    // put a plain file in its place.
    ASSERT_EQ(::stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode)) << "the device is still there";
    // Skips only here, so the device checks above count even where no small disk can be mounted.
    if (!disk.mounted()) GTEST_SKIP() << "a full disk cannot be arranged here: " << disk.reason();
    answer = app.Send({{"cmd", "screenshot"}, {"file", (full / "shot.png").string()}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer.value("error", "").find("Disk full"), std::string::npos) << answer.dump();
    EXPECT_TRUE(std::filesystem::is_empty(full.path()));
}

// A folder that is not there is an error naming it; the screenshot makes no folders.
TEST(AppE2e, AScreenshotIntoAMissingFolderIsAnErrorAndMakesNoFolder) {
    AppProcess app;
    app.Send({{"cmd", "frames"}, {"n", 2}});
    const auto missing = app.dir() / "nonexistent" / "dir";
    const auto answer = app.Send({{"cmd", "screenshot"}, {"file", (missing / "x.png").string()}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer.value("error", "").find("\"" + missing.string() + "\" of"), std::string::npos) << answer.dump();
    EXPECT_NE(answer.value("error", "").find("does not exist"), std::string::npos) << answer.dump();
    EXPECT_FALSE(std::filesystem::exists(app.dir() / "nonexistent"));
}

TEST(AppE2e, OfflineStartShowsTheNoConnectionPage) {
    AppProcess app({"--offline"});
    app.Send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(app.Page(), "NoConnection");
    app.Settle();
    // The network must be back before the tap, as a reload while offline stays on this page.
    app.Send({{"cmd", "network"}, {"reachable", true}});
    app.Tap("ReloadButton");
    EXPECT_EQ(app.Page(), "StartLoading");
}

TEST(AppE2e, BadCommandsAreAnsweredAndTheRunGoesOn) {
    AppProcess app;
    // Each error is a fragment looked for in the answer, not the full message. Some numbers would
    // pass if narrowed first: 4294967297 is 2^32 + 1, which becomes 1 in 32 bits and would fit the
    // range 1 to 10000.
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"[1]", "JSON object"},
        {R"({"n":1})", "\"cmd\""},
        {R"({"cmd":"fly"})", "unknown command"},
        {R"({"cmd":"frames","n":"many"})", "whole number"},
        // Numbers of the wrong kind or out of range are refused before any conversion.
        {R"({"cmd":"frames","n":true})", "whole number"},
        {R"({"cmd":"frames","n":1.5})", "whole number"},
        {R"({"cmd":"frames","n":1e308})", "whole number"},
        {R"({"cmd":"frames","n":-1})", "between 0 and 1000000"},
        {R"({"cmd":"frames","n":18446744073709551615})", "between 0 and 1000000"},
        {R"({"cmd":"frames","n":1,"dt":false})", "must be a number"},
        {R"({"cmd":"wait","seconds":1e308})", "between 0 and 3600"},
        {R"({"cmd":"tap","x":1e308,"y":5})", "between"},
        {R"({"cmd":"wheel","x":5,"y":5,"dy":1e308})", "between -100 and 100"},
        {R"({"cmd":"drag","from":[0,1e39],"to":[0,0]})", "between"},
        {R"({"cmd":"drag","from":[0,0],"to":[0,0],"frames":4294967297})", "between 1 and 10000"},
        {R"({"cmd":"tap","name":"NoSuchButton"})", "NoSuchButton"},
        {R"({"cmd":"key","key":"f13"})", "f13"},
    };
    // One process takes all the lines in turn, so a bad line that ended it would also fail those
    // after it. They go out raw because some are not JSON at all.
    for (const auto& c : cases) {
        auto answer = app.SendRaw(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << answer.dump();
    }
    EXPECT_EQ(app.Send({{"cmd", "frames"}, {"n", 1}})["ok"], true);
    auto found = app.Send({{"cmd", "find"}, {"name", "Pages"}});
    EXPECT_EQ(found["found"], true);
    // Finding an unknown name is an ordinary answer with found false, while tapping one is refused
    // above.
    EXPECT_EQ(app.Send({{"cmd", "find"}, {"name", "Nothing"}})["found"], false);
}
