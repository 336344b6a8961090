// What is installed, through the automation interface: an installed add-on's entry is marked, a
// newer file in the catalog marks it for an update and installing replaces the file, and removing
// it on its info page deletes the file and the mark.
#include <gtest/gtest.h>

#include <filesystem>

#include "Walk.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

bool Found(AppProcess& app, const std::string& name) { return Find(app, name)["found"].get<bool>(); }

// The badges entry `index` of the list shows (ads not counted).
std::string BadgeOf(AppProcess& app, std::size_t index) {
    const json list = Find(app, "AddonsList")["object"];
    std::size_t seen = 0;
    for (const auto& child : list["children"]) {
        if (child["name"] != "AddonEntry" || seen++ != index) continue;
        std::string badges;
        for (const auto& part : child["children"])
            if (part["name"] == "InstalledBadge" || part["name"] == "UpdateBadge")
                badges += part["name"].get<std::string>();
        return badges;
    }
    return "no entry";
}

void ToInfoPage(AppProcess& app, std::size_t index) {
    Choose(app, index);
    app.Settle();
    app.Tap("ConfirmButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonInfo");
}

void InstallFromInfoPage(AppProcess& app) {
    FromInfoToInstaller(app);
    ASSERT_TRUE(WaitForLook(app, "InstalledText")) << app.DebugLog();
}

void BackToList(AppProcess& app) {
    for (int i = 0; i < 6 && app.Page() != "Addons"; ++i) {
        app.DismissAds();
        app.Send({{"cmd", "key"}, {"key", "back"}});
        app.Settle();
    }
    ASSERT_EQ(app.Page(), "Addons");
}

TEST(InstalledE2e, AnInstallIsMarkedANewerFileIsAnUpdateAndARemoveTakesFileAndMarkAway) {
    // A copy of the bundled assets, so that the catalog's file can change between runs.
    TempDir assets("addon-assets");
    fs::copy(AppProcess::SourceAssets(), assets.path(), fs::copy_options::recursive);
    TempDir data("addon-data");
    const fs::path stored = data / "addons/vehicles/bus.mcaddon";
    {
        AppProcess app({"--assets", assets.path().string(), "--data-dir", data.path().string()});
        OpenList(app);
        EXPECT_EQ(BadgeOf(app, 1), "");
        ToInfoPage(app, 1);  // the bus
        EXPECT_FALSE(Found(app, "RemoveButton")) << "nothing to remove before the install";
        InstallFromInfoPage(app);
        BackToList(app);
        EXPECT_EQ(BadgeOf(app, 1), "InstalledBadge");
        EXPECT_EQ(BadgeOf(app, 0), "");
    }
    ASSERT_TRUE(fs::exists(data / "installed.json"));

    // The app's next version brings another bus file.
    WriteFile(assets / "addons/vehicles/bus.mcaddon", "a newer bus");
    AppProcess app({"--assets", assets.path().string(), "--data-dir", data.path().string()});
    OpenList(app);
    EXPECT_EQ(BadgeOf(app, 1), "UpdateBadge");
    ToInfoPage(app, 1);
    InstallFromInfoPage(app);
    EXPECT_EQ(ReadFile(stored), "a newer bus") << "the update replaced the file";
    BackToList(app);
    EXPECT_EQ(BadgeOf(app, 1), "InstalledBadge");

    ToInfoPage(app, 1);
    ASSERT_EQ(app.Tap("RemoveButton")["ok"], true);
    app.Settle();
    ASSERT_TRUE(Found(app, "RemovePopUp"));
    EXPECT_EQ(TextOf(app, "RemoveQuestionText"), "Remove City Bus from this device?");
    ASSERT_EQ(app.Tap("RemoveConfirmButton")["ok"], true);
    app.Settle();
    EXPECT_FALSE(fs::exists(stored));
    EXPECT_FALSE(Found(app, "RemovePopUp"));
    EXPECT_FALSE(Found(app, "RemoveButton"));
    BackToList(app);
    EXPECT_EQ(BadgeOf(app, 1), "");
}

}  // namespace
