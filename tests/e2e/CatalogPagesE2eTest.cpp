// The catalog pages through the automation interface: the list with its ads, the chosen-
// add-on pop-up, the info page's screenshot column, the more-info page and the continue-to-
// install pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "Walk.h"
#include "engine/Texture.h"
#include "engine/render/Fonts.h"
#include "engine/render/HeadlessBackend.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using namespace testing_support;

TEST(CatalogPagesE2e, TheListHasEveryAddonInOrderWithAdsAfterTheFirstAndEveryThird) {
    AppProcess app;
    OpenList(app);
    ASSERT_TRUE(WaitForListAds(app, 4)) << ListShape(app);
    EXPECT_EQ(ListShape(app), "EAEEEAEEEAEEEAEE");  // twelve add-ons
    EXPECT_EQ(TextOf(app, "AddonNameText").empty(), false);
    // The dump says which rows exist: all twelve, the list being short.
    EXPECT_EQ(Find(app, "AddonsList")["object"]["rows"], (nlohmann::json{{"first", 0}, {"end", 12}, {"of", 12}}));
}

// The mouse wheel scrolls the list under the pointer, a notch at a time, and stops at its ends.
TEST(CatalogPagesE2e, TheWheelScrollsTheList) {
    AppProcess app;
    OpenList(app);
    auto firstY = [&] { return EntryButton(app, 0)->second; };
    const float top = firstY();
    app.Send({{"cmd", "wheel"}, {"x", 540}, {"y", 1000}, {"dy", 2}});
    const float down = firstY();
    EXPECT_LT(down, top - 100) << "two notches towards the user move the list up";
    app.Send({{"cmd", "wheel"}, {"x", 540}, {"y", 1000}, {"dy", -50}});
    EXPECT_FLOAT_EQ(firstY(), top) << "no further than the top";
    EXPECT_EQ(app.Send({{"cmd", "wheel"}, {"x", 540}, {"y", 1000}})["ok"], false) << "dy is required";
}

// A tap by name presses an entry a finger could press, not the last entry far below the screen;
// with every one covered by the pop-up it is an error that names the object.
TEST(CatalogPagesE2e, ATapByNamePressesAnObjectOnTheScreenOrSaysWhyNot) {
    AppProcess app;
    OpenList(app);
    app.DismissAds();
    EXPECT_EQ(app.Send({{"cmd", "tap"}, {"name", "OpenAddonInfoButton"}})["ok"], true);
    app.Settle();
    ASSERT_TRUE(Find(app, "ChoosenAddonPopUp")["found"].get<bool>()) << "the press reached an entry";
    const json covered = app.Send({{"cmd", "tap"}, {"name", "OpenAddonInfoButton"}});
    EXPECT_EQ(covered["ok"], false);
    EXPECT_NE(covered.value("error", "").find("\"OpenAddonInfoButton\" can be pressed"), std::string::npos)
        << covered.dump();
}

TEST(CatalogPagesE2e, ChoosingLeadsThroughInfoAndMoreInfoToTheInstaller) {
    AppProcess app;
    OpenList(app);
    Choose(app, 1);  // the bus: two screenshots
    app.Settle();
    EXPECT_EQ(TextOf(app, "ChoosenAddonText"), "Do you want to choose City Bus?");
    app.Tap("ConfirmButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonInfo");
    EXPECT_EQ(TextOf(app, "NameText"), "City Bus");
    EXPECT_FLOAT_EQ(Find(app, "ScreenshotsColumn")["object"]["rect"][3].get<float>(), 2 * 542 + 25);

    app.Tap("MoreInfoButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonMoreInfo");
    EXPECT_EQ(TextOf(app, "SupportedVersionsText"), "1.20.x\n1.19.x");
    EXPECT_FALSE(Find(app, "AllVersionsText")["found"].get<bool>());

    app.Tap("InstallButton");
    app.Settle();
    EXPECT_EQ(TextOf(app, "ContinueToInstallText"), "Do you want to install City Bus?");
    app.Tap("ConfirmButton");
    app.Settle();
    EXPECT_EQ(app.Page(), "AddonInstaller");
    EXPECT_FALSE(Find(app, "ContinueToInstallPopUp")["found"].get<bool>());
}

TEST(CatalogPagesE2e, AnAddonWithoutScreenshotsHasAnEmptyColumnAndEmptyVersionsShowAllVersions) {
    AppProcess app;
    OpenList(app);
    Choose(app, 5);  // the helicopter has no screenshots
    app.Settle();
    app.Tap("ConfirmButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonInfo");
    EXPECT_FLOAT_EQ(Find(app, "ScreenshotsColumn")["object"]["rect"][3].get<float>(), 0);

    app.Send({{"cmd", "key"}, {"key", "back"}});
    app.Settle();
    ASSERT_EQ(app.Page(), "Addons");
    Choose(app, 2);  // the tractor supports all versions
    app.Settle();
    app.Tap("ConfirmButton");
    app.Settle();
    app.Tap("MoreInfoButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonMoreInfo");
    EXPECT_TRUE(Find(app, "AllVersionsText")["found"].get<bool>());
    EXPECT_FALSE(Find(app, "VersionsBlock")["found"].get<bool>());
}

// A catalog entry may list thousands of versions: the page still opens at once, its text laid out
// up to a bound and cut there with an ellipsis, and it paints.
TEST(CatalogPagesE2e, AVeryLongVersionsTextOpensTheMoreInfoPageAtOnce) {
    TempDir folder("addon-e2e-long-versions");
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::copy(AppProcess::SourceAssets(), assets, std::filesystem::copy_options::recursive);
    json bus = json::parse(std::ifstream(assets / "catalog" / "bus.json"));
    std::string versions;
    while (versions.size() < 2 * 1024 * 1024) versions += "1.20.0 - 1.20.80\n";
    bus["Versions"] = versions;
    std::ofstream(assets / "catalog" / "bus.json") << bus.dump();

    AppProcess app({"--assets", assets.string()});
    OpenList(app);
    Choose(app, 1);
    app.Settle();
    app.Tap("ConfirmButton");
    app.Settle();
    app.Tap("MoreInfoButton");  // each answer must come within the harness's bound
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonMoreInfo");
    const json shown = Find(app, "SupportedVersionsText")["object"];
    EXPECT_EQ(shown["components"]["Text"]["text"].get<std::string>().size(), versions.size())
        << "the text is kept whole";
    const float height = shown["rect"][3].get<float>();
    EXPECT_GT(height, 1000);
    EXPECT_LT(height, engine::render::kMaxLayoutLines * 100.0f) << "laid out up to the bound only";
    EXPECT_EQ(app.Send({{"cmd", "screenshot"}, {"file", (folder / "more_info.png").string()}})["ok"], true);
}

// The catalog is read while the start pages show: a broken add-on is in the log by the time the
// start menu opens, and the list shows all the others.
TEST(CatalogPagesE2e, ABrokenAddonIsReportedByTheTimeTheMenuOpensAndLeftOutOfTheList) {
    TempDir folder("addon-e2e-broken-addon");
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::copy(AppProcess::SourceAssets(), assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "catalog" / "police.json") << R"({"Key": )";

    AppProcess app({"--assets", assets.string()});
    ASSERT_TRUE(app.WaitForPage("StartMenu"));
    EXPECT_NE(app.DebugLog().find("police.json: not valid JSON"), std::string::npos) << app.DebugLog();
    OpenList(app);
    const std::string shape = ListShape(app);
    EXPECT_EQ(std::count(shape.begin(), shape.end(), 'E'), 11) << shape;
}

// The rectangle of the object named `name` whose text is `text`, from a dump of the page.
std::optional<std::array<float, 4>> RectOfText(const json& node, const std::string& name, const std::string& text) {
    if (node.value("name", "") == name && node.contains("components") && node["components"].contains("Text") &&
        node["components"]["Text"].value("text", "") == text) {
        const auto& r = node["rect"];
        return std::array<float, 4>{r[0], r[1], r[2], r[3]};
    }
    for (const auto& child : node.value("children", json::array()))
        if (auto found = RectOfText(child, name, text)) return found;
    return std::nullopt;
}

// A catalog from outside: the first add-on's name is 1.2 MB, the second's icon is far larger than
// an icon may be, the third's a PNG whose image data claims 134 MB in a few bytes. The list shows
// the same as a list of an ordinary name everywhere but in the name's own box; the dump keeps the
// whole name; each refused icon shows the placeholder and is logged once.
TEST(CatalogPagesE2e, AHugeNameStaysInItsBoxAndRefusedIconsShowThePlaceholder) {
    TempDir folder("addon-e2e-outside");
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::copy(AppProcess::SourceAssets(), assets, std::filesystem::copy_options::recursive);
    engine::render::SurfacePtr big(SDL_CreateRGBSurfaceWithFormat(0, 1100, 1100, 32, SDL_PIXELFORMAT_RGBA32));
    WriteFile(assets / "images" / "icons" / "big.png", engine::render::EncodePng(big.get()));
    // The fuzzer's find, with a header of an icon's size, so that its chunks are what refuse it.
    std::string lying =
        ReadFile(std::filesystem::path(ADDON_SOURCE_TREE) / "fuzz/seeds/picture/idat_declares_134mb.png");
    lying.replace(16, 8, std::string("\0\0\x02\0\0\0\x02\0", 8));  // 512x512
    WriteFile(assets / "images" / "icons" / "lying.png", lying);
    for (const auto& [entry, icon] : {std::pair{"bus.json", "big.png"}, std::pair{"tractor.json", "lying.png"}}) {
        auto addon = json::parse(ReadFile(assets / "catalog" / entry));
        addon["Icon"] = std::string("images/icons/") + icon;
        WriteFile(assets / "catalog" / entry, addon.dump());
    }
    const auto strings = assets / "strings" / "en.json";
    auto table = json::parse(ReadFile(strings));
    const std::string ordinary = table["AddonDataTable"]["truckName"];
    std::string huge;
    while (huge.size() < 1200 * 1024) huge += "Heavy Truck with a very long name\n";

    const auto shoot = [&](const std::string& name, const std::string& shot) {
        table["AddonDataTable"]["truckName"] = name;
        WriteFile(strings, table.dump());
        AppProcess app({"--assets", assets.string(), "--locale", "en"});
        OpenList(app);
        const json dump = app.Send({{"cmd", "dump"}});
        std::optional<std::array<float, 4>> box;
        for (const auto& root : dump["objects"])
            if (!box) box = RectOfText(root, "AddonNameText", name);
        EXPECT_TRUE(box) << "the dump has the whole name";
        EXPECT_EQ(app.Send({{"cmd", "screenshot"}, {"file", (folder / shot).string()}})["ok"], true);
        const std::string log = app.DebugLog();
        for (const char* refused : {"big.png (it is 1100x1100, more than the 1048576 pixels it may have)",
                                    "lying.png (Picture", "IDAT chunk declares 134217728 bytes"}) {
            const auto at = log.find(refused);
            EXPECT_NE(at, std::string::npos) << refused << " is logged:\n" << log.substr(0, 4000);
            EXPECT_EQ(log.find(refused, at + 1), std::string::npos) << refused << " is logged once";
        }
        return box.value_or(std::array<float, 4>{});
    };
    const auto box = shoot(ordinary, "ordinary.png");
    EXPECT_EQ(shoot(huge, "huge.png"), box);
    const auto a = engine::Texture::Load(folder / "ordinary.png"), b = engine::Texture::Load(folder / "huge.png");
    ASSERT_EQ(a->width, b->width);
    ASSERT_EQ(a->height, b->height);
    const float scale = static_cast<float>(a->width) / 1080;
    int differ = 0, outside = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a->width + x) * 4;
            if (std::equal(&a->rgba[at], &a->rgba[at + 4], &b->rgba[at])) continue;
            ++differ;
            const float cx = static_cast<float>(x) / scale, cy = static_cast<float>(y) / scale;
            if (cx < box[0] - 1 || cx > box[0] + box[2] + 1 || cy < box[1] - 1 || cy > box[1] + box[3] + 1) ++outside;
        }
    EXPECT_GT(differ, 0) << "the names differ";
    EXPECT_EQ(outside, 0) << "pixels changed outside the name's box";
}

TEST(CatalogPagesE2e, ClosingThePopUpKeepsTheListAndReturnButtonsGoBack) {
    AppProcess app;
    OpenList(app);
    Choose(app, 0);
    app.Settle();
    app.Tap("CloseButton");
    app.Settle();
    EXPECT_FALSE(Find(app, "ChoosenAddonPopUp")["found"].get<bool>());
    EXPECT_EQ(app.Page(), "Addons");
    app.Tap("ReturnButton");
    app.Settle();
    EXPECT_EQ(app.Page(), "StartMenu");
}

}  // namespace
