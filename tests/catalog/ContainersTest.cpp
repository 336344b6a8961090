#include <gtest/gtest.h>

#include "CatalogFiles.h"
#include "catalog/AddonLocalizationKeys.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "platform/Localization.h"

namespace catalog {
namespace {

std::shared_ptr<const AddonData> Addon(std::string key) {
    auto addon = std::make_shared<AddonData>();
    addon->Key = std::move(key);
    return addon;
}

class HoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentAddonContainer::Reset();
        CurrentAddonPathToFileContainer::Reset();
    }
    // Clearing again afterwards keeps the last test's choice from leaking into other suites of the
    // same process.
    void TearDown() override { SetUp(); }
};

TEST_F(HoldersTest, CurrentAddonKeepsTheLastRealChoice) {
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), nullptr);
    auto bus = Addon("bus");
    auto truck = Addon("truck");
    CurrentAddonContainer::SetCurrentAddon(bus);
    // A null choice is ignored, so bus stays current until truck, a real add-on, replaces it.
    CurrentAddonContainer::SetCurrentAddon(nullptr);
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), bus);
    CurrentAddonContainer::SetCurrentAddon(truck);
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), truck);
}

TEST_F(HoldersTest, IsDownloadedStartsFalseAndStaysTrueOnceSet) {
    EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
    CurrentAddonContainer::SetIsDownloaded(true);
    // Choosing another add-on must not clear the flag: it belongs to no particular add-on.
    CurrentAddonContainer::SetCurrentAddon(Addon("other"));
    EXPECT_TRUE(CurrentAddonContainer::IsDownloaded());
}

TEST_F(HoldersTest, PathToFileIgnoresNoneAndEmpty) {
    // With nothing stored yet, an empty path leaves the optional without a value instead of
    // holding an empty string.
    CurrentAddonPathToFileContainer::SetPathToFile("");
    EXPECT_FALSE(CurrentAddonPathToFileContainer::PathToFile().has_value());
    CurrentAddonPathToFileContainer::SetPathToFile("/data/addons/bus.mcaddon");
    CurrentAddonPathToFileContainer::SetPathToFile("");
    // Both forms of "no path", the empty string and nullopt, leave the bus path in place.
    CurrentAddonPathToFileContainer::SetPathToFile(std::nullopt);
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), "/data/addons/bus.mcaddon");
    CurrentAddonPathToFileContainer::SetPathToFile("/data/addons/truck.mcaddon");
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), "/data/addons/truck.mcaddon");
}

TEST(AddonLocalizationKeys, SuffixesAreAppendedWithoutSeparator) {
    EXPECT_EQ(AddonLocalizationKeys::NameEntry("bus"), "busName");
    EXPECT_EQ(AddonLocalizationKeys::DescriptionEntry("bus"), "busDescription");
}

// The conventions against the real string tables: the keys find the entries and the pop-up
// questions take the name through their placeholder.
TEST(AddonLocalizationKeys, FindTheEntriesOfRealStringTables) {
    testing_support::TempDir dir;
    testing_support::RecordingLogger log;
    testing_support::WriteFile(dir / "locales.json", R"({"locales": [{"code": "en", "name": "English", "flag": ""}]})");
    testing_support::WriteFile(dir / "en.json", R"({
        "AddonDataTable": {"busName": "Bus", "busDescription": "A yellow bus."},
        "ChoosenAddonPopUp": {"ChoosenAddon": "Choose {addonName}?"},
        "AddonMoreInfoPage": {"DoYouWantInstall": "Install {addonName} now?"}})");
    platform::Localization localization(dir.path(), log, "en");
    localization.Load();

    using K = AddonLocalizationKeys;
    const std::string name = localization.GetString(K::AddonDataTable, K::NameEntry("bus"));
    EXPECT_EQ(name, "Bus");
    EXPECT_EQ(localization.GetString(K::AddonDataTable, K::DescriptionEntry("bus")), "A yellow bus.");
    EXPECT_EQ(localization.GetString(K::ChoosenAddonPopUp, K::ChoosenAddon, K::AddonNameArgs(name)), "Choose Bus?");
    EXPECT_EQ(localization.GetString(K::AddonMoreInfoPage, K::DoYouWantInstall, K::AddonNameArgs(name)),
              "Install Bus now?");
    EXPECT_TRUE(log.lines.empty()) << log.Dump();
}

}  // namespace
}  // namespace catalog
