#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "catalog/InstalledAddons.h"
#include "platform/Sha256.h"
#include "support/Files.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace catalog {
namespace {

using testing_support::Harness;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// A bundled asset folder and a data folder with the app's record of them, on real files.
struct Installed {
    TempDir assets{"addon-assets"}, data{"addon-data"};
    Harness h{[](engine::Scene&, engine::DiContainer&) {}};
    InstalledAddons* addons = nullptr;

    Installed() { Restart(); }
    // As a new run of the app: the record is read again from the data folder.
    void Restart() {
        // The last run's read of the record is over before the next one starts (it reads on a
        // worker thread, and the test changes the files in between).
        if (addons) addons->manifest();
        addons = &h.scene().CreateRoot("AppServices").AddComponent<InstalledAddons>();
        addons->UseFolders(data.path(), assets.path(), &h.log());
    }
    static AddonData Addon(const std::string& key) {
        AddonData a;
        a.Key = key;
        a.FileKey = "addons/" + key + ".mcaddon";
        return a;
    }
    void Bundle(const AddonData& a, const std::string& contents) { WriteFile(assets / a.FileKey, contents); }
    // What the installer does: the file lands in storage, then is recorded.
    void Install(const AddonData& a, const std::string& contents) {
        WriteFile(data / a.FileKey, contents);
        addons->RecordInstalled(a);
    }
    std::filesystem::path record() const { return data / InstalledManifest::kFileName; }
};

TEST(InstalledAddonsTest, AnInstallIsMarkedAChangedCatalogHashIsAnUpdateAndARemoveForgetsIt) {
    Installed t;
    const AddonData bus = Installed::Addon("bus");
    t.Bundle(bus, "bus v1");
    EXPECT_EQ(t.addons->StateOf(bus), InstallState::NotInstalled);

    t.Install(bus, "bus v1");
    EXPECT_EQ(t.addons->StateOf(bus), InstallState::Installed);
    const InstalledFile* rec = t.addons->manifest().Find(bus.FileKey);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->sha256, platform::Sha256::HexOf("bus v1"));
    EXPECT_EQ(rec->size, 6u);
    EXPECT_GT(rec->installedAt, 0);

    // The record survives a restart, and the catalog's own hash (a synced catalog) is what counts.
    t.Restart();
    AddonData synced = bus;
    synced.Sha256 = platform::Sha256::HexOf("bus v2");
    EXPECT_EQ(t.addons->StateOf(synced), InstallState::UpdateAvailable);
    synced.Sha256 = platform::Sha256::HexOf("bus v1");
    EXPECT_EQ(t.addons->StateOf(synced), InstallState::Installed);

    // The bundled file changed (a new version of the app): an update, until it is installed.
    t.Restart();
    t.Bundle(bus, "bus v2!");
    EXPECT_EQ(t.addons->StateOf(bus), InstallState::UpdateAvailable);
    t.Install(bus, "bus v2!");
    EXPECT_EQ(t.addons->StateOf(bus), InstallState::Installed);

    const auto before = t.addons->changes();
    t.addons->Remove(bus);
    EXPECT_FALSE(std::filesystem::exists(t.data / bus.FileKey));
    EXPECT_EQ(t.addons->StateOf(bus), InstallState::NotInstalled);
    EXPECT_GT(t.addons->changes(), before);
    t.Restart();
    EXPECT_EQ(t.addons->manifest().Find(bus.FileKey), nullptr) << "the record was saved without it";
}

TEST(InstalledAddonsTest, FilesTheRecordDoesNotKnowAreRecognisedByTheirHashAndNothingIsDeleted) {
    struct Case {
        const char* name;
        const char* record;  // null: no record file at all
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"not JSON", "{\"files\": [ {\"fileKey\": "},
        {"wrong shape", "[1, 2, 3]"},
        {"bad entries", R"({"files":[{"fileKey":"../../etc/passwd","sha256":"00","size":1,"installedAt":1},
                                     {"fileKey":"addons/bus.mcaddon","sha256":"nothex","size":6,"installedAt":1}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installed t;
        const AddonData bus = Installed::Addon("bus"), castle = Installed::Addon("castle");
        t.Bundle(bus, "bus v1");
        t.Bundle(castle, "castle new");
        // Installed before the record existed (or while it was damaged).
        WriteFile(t.data / bus.FileKey, "bus v1");
        WriteFile(t.data / castle.FileKey, "castle old");
        if (c.record) WriteFile(t.record(), c.record);
        t.Restart();

        EXPECT_EQ(t.addons->StateOf(bus), InstallState::Installed);
        EXPECT_EQ(t.addons->StateOf(castle), InstallState::UpdateAvailable);
        EXPECT_EQ(ReadFile(t.data / bus.FileKey), "bus v1") << "the files are never touched";
        EXPECT_EQ(ReadFile(t.data / castle.FileKey), "castle old");
        // The rebuilt record holds both, and a damaged one is kept aside for whoever looks.
        t.Restart();
        ASSERT_NE(t.addons->manifest().Find(castle.FileKey), nullptr);
        EXPECT_EQ(t.addons->manifest().Find(castle.FileKey)->sha256, platform::Sha256::HexOf("castle old"));
        EXPECT_EQ(t.addons->manifest().size(), 2u);
        const bool damaged = c.record && std::string(c.name) != "bad entries";
        EXPECT_EQ(std::filesystem::exists(t.data / "installed.json.damaged"), damaged);
        if (damaged) {
            EXPECT_EQ(ReadFile(t.data / "installed.json.damaged"), c.record);
        }
        if (c.record) {
            EXPECT_TRUE(t.h.log().Contains("error", "installed add-ons' record")) << t.h.log().Dump();
        }
    }
}

TEST(InstalledAddonsTest, ARemoveWhoseFileIsGoneForgetsItAndOneThatCannotDeleteKeepsIt) {
    Installed t;
    const AddonData bus = Installed::Addon("bus");
    t.Bundle(bus, "bus");
    t.Install(bus, "bus");
    std::filesystem::remove(t.data / bus.FileKey);
    EXPECT_NO_THROW(t.addons->Remove(bus));
    EXPECT_EQ(t.addons->manifest().Find(bus.FileKey), nullptr);

    if (::geteuid() == 0) GTEST_SKIP() << "root deletes from a read-only folder";
    t.Install(bus, "bus");
    std::filesystem::permissions(t.data / "addons",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(t.addons->Remove(bus), engine::AccessDeniedError);
    std::filesystem::permissions(t.data / "addons", std::filesystem::perms::owner_all);
    EXPECT_NE(t.addons->manifest().Find(bus.FileKey), nullptr);
    EXPECT_TRUE(std::filesystem::exists(t.data / bus.FileKey));
}

}  // namespace
}  // namespace catalog
