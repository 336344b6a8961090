// The catalog sync against the real nginx serving a tree made by scripts/publish-catalog: what is
// accepted, what is refused, and that a refusal always leaves the last good generation current.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "catalog/CatalogLoader.h"
#include "catalog/CatalogSync.h"
#include "platform/Sha256.h"
#include "support/Files.h"
#include "support/PublishedCatalog.h"
#include "support/RecordingLogger.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"

namespace catalog {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing_support::PublishedCatalog;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using Kind = CatalogSyncOutcome::Kind;

fs::path BundledAssets() {
    if (const char* dir = std::getenv("ADDON_SOURCE_DIR"); dir && *dir) return fs::path(dir) / "assets";
    return fs::path(ADDON_SOURCE_TREE) / "assets";
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

class CatalogSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = PublishedCatalog::Unavailable()) GTEST_SKIP() << *why;
        fs::copy(BundledAssets(), assets_.path(), fs::copy_options::recursive);
        published_.emplace(assets_.path());
        store_ = data_ / "origin";
    }

    CatalogSyncOutcome Sync() {
        CatalogOrigin origin{published_->url(), {}};
        origin.trustedKeys.push_back(platform::ParseMinisignPublicKey(published_->keys().PublicKeyText(), "test key"));
        return CatalogSync(origin, store_, multi_).Run();
    }

    std::string Catalog() const { return ReadFile(published_->tree() / "catalog.json"); }
    // nginx's ETag is the file's size and modification second: each version served here gets a
    // second of its own, as publish-catalog gives it, so that the test's edits never look alike.
    void ServeCatalog(const std::string& text) {
        const auto file = published_->tree() / "catalog.json";
        WriteFile(file, text);
        fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++served_));
    }
    // Every file left in the store, so that a refusal can be shown to leave nothing half written.
    std::set<std::string> StoreFiles() const {
        std::set<std::string> files;
        for (const auto& item : fs::recursive_directory_iterator(store_))
            files.insert(fs::relative(item.path(), store_).generic_string());
        return files;
    }

    platform::CurlMulti multi_;
    TempDir assets_{"sync-assets"}, data_{"sync-data"};
    std::optional<PublishedCatalog> published_;
    fs::path store_;
    int served_ = 10;
};

// The first sync makes a generation that the catalog loader reads exactly as the bundled folder:
// the same add-ons, the same pictures byte for byte, plus each add-on file's hash and the origin.
TEST_F(CatalogSyncTest, FirstSyncMakesAGenerationTheLoaderReadsAsTheBundledFolder) {
    const auto outcome = Sync();
    ASSERT_EQ(outcome.kind, Kind::Switched) << Joined(outcome.errors);
    EXPECT_EQ(outcome.version, 1u);
    ASSERT_EQ(CatalogSync::CurrentGeneration(store_), outcome.generation);

    testing_support::RecordingLogger log;
    const auto synced = CatalogLoader(outcome.generation, log).Load();
    const auto bundled = CatalogLoader(assets_.path(), log).Load();
    EXPECT_EQ(log.Count("error"), 0u) << log.Dump();
    EXPECT_EQ(synced.OriginUrl, published_->url());
    ASSERT_EQ(synced.Addons.size(), bundled.Addons.size());
    for (std::size_t i = 0; i < synced.Addons.size(); ++i) {
        const auto& s = *synced.Addons[i];
        const auto& b = *bundled.Addons[i];
        EXPECT_EQ(s.Key, b.Key);
        EXPECT_EQ(s.Versions, b.Versions);
        EXPECT_EQ(s.FileKey, b.FileKey);
        EXPECT_EQ(s.Screenshots.size(), b.Screenshots.size());
        const std::string file = ReadFile(assets_ / b.FileKey);
        EXPECT_EQ(s.Sha256, platform::Sha256::HexOf(file));
        EXPECT_EQ(s.Size, file.size());
        EXPECT_EQ(ReadFile(published_->tree() / "blobs" / s.Sha256), file);
    }
    for (const char* picture : {"images/icons/truck.png", "images/screenshots/castle_2.png", "images/flags/ru.png"})
        EXPECT_EQ(ReadFile(outcome.generation / picture), ReadFile(assets_ / picture)) << picture;
    EXPECT_EQ(ReadFile(outcome.generation / "strings/de.json"), ReadFile(assets_ / "strings/de.json"));
}

// Unchanged: one conditional request, answered 304 with no body. Changed: the new version becomes
// current, the previous one stays until the next switch, and the one before that goes.
TEST_F(CatalogSyncTest, RevalidatesWithOneRequestAndSwitchesToANewVersion) {
    const auto first = Sync();
    ASSERT_EQ(first.kind, Kind::Switched) << Joined(first.errors);
    published_->origin().ClearRequests();
    const auto again = Sync();
    EXPECT_EQ(again.kind, Kind::Unchanged) << Joined(again.errors);
    EXPECT_EQ(again.generation, first.generation);
    const auto requests = published_->origin().WaitForRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].uri, "/catalog.json");
    EXPECT_EQ(requests[0].status, 304);
    EXPECT_EQ(requests[0].bodyBytes, 0u);
    EXPECT_FALSE(requests[0].ifNoneMatch.empty());

    WriteFile(assets_ / "images/icons/truck.png", ReadFile(assets_ / "images/icons/bus.png"));
    published_->Publish(assets_.path());
    published_->origin().ClearRequests();
    const auto second = Sync();
    ASSERT_EQ(second.kind, Kind::Switched) << Joined(second.errors);
    EXPECT_EQ(second.version, 2u);
    EXPECT_EQ(ReadFile(second.generation / "images/icons/truck.png"), ReadFile(assets_ / "images/icons/bus.png"));
    EXPECT_TRUE(fs::exists(first.generation)) << "the previous generation stays";
    // Only what changed was fetched: catalog.json, its signature, the index; the new icon is a
    // picture the store already had.
    EXPECT_EQ(published_->origin().WaitForRequests(3).size(), 3u);

    published_->Publish(assets_.path());
    const auto third = Sync();
    ASSERT_EQ(third.kind, Kind::Switched) << Joined(third.errors);
    EXPECT_TRUE(fs::exists(second.generation));
    EXPECT_FALSE(fs::exists(first.generation)) << "the one before the previous goes";
}

// Each refusal leaves the last good generation current and the store as it was, and the log says
// what failed.
TEST_F(CatalogSyncTest, RefusalsKeepTheLastGoodGeneration) {
    const auto first = Sync();
    ASSERT_EQ(first.kind, Kind::Switched) << Joined(first.errors);
    const std::string goodCatalog = Catalog();
    const std::string goodSignature = ReadFile(published_->tree() / "catalog.json.minisig");
    published_->Publish(assets_.path());  // version 2 on the origin, not yet synced
    const std::string v2Catalog = Catalog();
    const std::string v2Signature = ReadFile(published_->tree() / "catalog.json.minisig");
    auto restoreV2 = [&] {
        ServeCatalog(v2Catalog);
        WriteFile(published_->tree() / "catalog.json.minisig", v2Signature);
    };
    const auto storeBefore = StoreFiles();

    struct Case {
        const char* what;
        std::function<void()> tamper;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"a tampered catalog.json",
         [&] {
             std::string text = v2Catalog;
             text.replace(text.find("\"version\": 2"), 12, "\"version\": 9");
             ServeCatalog(text);
         },
         "does not match the file"},
        {"a tampered signature",
         [&] {
             std::string sig = v2Signature;
             const auto at = sig.find('\n') + 20;
             sig[at] = sig[at] == 'A' ? 'B' : 'A';
             WriteFile(published_->tree() / "catalog.json.minisig", sig);
         },
         "not signed by a trusted key"},
        {"an older catalog signed again",
         [&] {
             ServeCatalog(goodCatalog);
             published_->SignAgain();
             // version 1 is what the app has; make the origin's copy look older still
             std::string text = goodCatalog;
             text.replace(text.find("\"version\": 1"), 12, "\"version\": 0");
             ServeCatalog(text);
             published_->SignAgain();
         },
         "rollback"},
        {"no signature at all", [&] { fs::remove(published_->tree() / "catalog.json.minisig"); },
         "catalog.json.minisig: the origin answered 404"},
        {"the origin stopped", [&] { published_->origin().Stop(); }, "Cannot connect to destination host"},
    };
    for (const auto& c : cases) {
        c.tamper();
        const auto outcome = Sync();
        EXPECT_EQ(outcome.kind, Kind::Failed) << c.what;
        EXPECT_EQ(CatalogSync::CurrentGeneration(store_), first.generation) << c.what;
        EXPECT_THAT(Joined(outcome.errors), HasSubstr(c.logged)) << c.what;
        EXPECT_THAT(Joined(outcome.errors), HasSubstr("goes on with the last good copy")) << c.what;
        EXPECT_EQ(StoreFiles(), storeBefore) << c.what;
        published_->origin().Start();
        restoreV2();
    }
    (void)goodSignature;
    // And version 2 itself is taken once it is served as published.
    EXPECT_EQ(Sync().kind, Kind::Switched);
}

// A blob whose bytes do not match its hash is refused while it streams: nothing of it stays, and
// the generation it belonged to is not made.
TEST_F(CatalogSyncTest, AFlippedByteInABlobIsRefused) {
    const auto first = Sync();
    ASSERT_EQ(first.kind, Kind::Switched) << Joined(first.errors);
    WriteFile(assets_ / "images/icons/truck.png", ReadFile(assets_ / "images/icons/truck.png") + "new");
    published_->Publish(assets_.path());
    const auto blob =
        published_->tree() / "blobs" / platform::Sha256::HexOf(ReadFile(assets_ / "images/icons/truck.png"));
    std::string bytes = ReadFile(blob);
    bytes[bytes.size() / 2] ^= 0x01;
    WriteFile(blob, bytes);
    const auto storeBefore = StoreFiles();

    const auto outcome = Sync();
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_THAT(Joined(outcome.errors), HasSubstr("does not match its SHA-256"));
    EXPECT_EQ(CatalogSync::CurrentGeneration(store_), first.generation);
    EXPECT_EQ(StoreFiles(), storeBefore);
}

// With no copy and no origin, the reader is sent to the bundled folder.
TEST_F(CatalogSyncTest, NoCopyAndNoOriginLeavesTheBundledCatalog) {
    published_->origin().Stop();
    const auto outcome = Sync();
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_THAT(Joined(outcome.errors), HasSubstr("goes on with the bundled catalog"));
    EXPECT_EQ(CatalogSync::CurrentGeneration(store_), std::nullopt);
}

// An index that names paths outside the generation, or files without a proper hash, is refused
// before anything is written, even when it is signed by a trusted key.
TEST_F(CatalogSyncTest, ASignedIndexThatClimbsOutIsRefused) {
    const std::string good =
        ReadFile(published_->tree() / nlohmann::json::parse(Catalog())["index"]["path"].get<std::string>());
    struct Case {
        const char* from;
        const char* to;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"\"File\": \"truck.json\"", "\"File\": \"../../truck.json\"", "not a plain entry file name"},
        {"\"Icon\": \"images/icons/truck.png\"", "\"Icon\": \"images/../../../etc/x.png\"", "climbs out"},
        {"\"images/icons/truck.png\": {", "\"images/icons/other.png\": {", "has no hash in Pictures"},
        {"\"strings/en.json\": {", "\"/etc/en.json\": {", "not a relative file path"},
        {"\"FileKey\": \"addons/vehicles/truck.mcaddon\"", "\"FileKey\": \"addons/../../truck.mcaddon\"", "climbs out"},
        {"\"Size\": 2734", "\"Size\": 99999999999", "Size must be a whole number of at most"},
    };
    for (const auto& c : cases) {
        std::string index = good;
        const auto at = index.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        index.replace(at, std::strlen(c.from), c.to);
        const std::string hash = platform::Sha256::HexOf(index);
        WriteFile(published_->tree() / "index" / (hash + ".json"), index);
        nlohmann::json catalog = nlohmann::json::parse(Catalog());
        catalog["version"] = catalog["version"].get<int>() + 1;
        catalog["index"] = {{"path", "index/" + hash + ".json"}, {"size", index.size()}, {"sha256", hash}};
        ServeCatalog(catalog.dump());
        published_->SignAgain();
        const auto outcome = Sync();
        EXPECT_EQ(outcome.kind, Kind::Failed) << c.to;
        EXPECT_THAT(Joined(outcome.errors), HasSubstr(c.logged)) << c.to;
        EXPECT_FALSE(fs::exists(store_ / "generations")) << c.to;
        EXPECT_FALSE(fs::exists(store_ / "current")) << c.to;
    }
}

// A full disk in the middle of a sync: the previous generation stays current, and nothing half
// written is left for the loader to read.
TEST_F(CatalogSyncTest, AFullDiskKeepsThePreviousGeneration) {
    fs::create_directories(store_);
    testing_support::SmallTmpfs disk(store_, 4 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const auto first = Sync();
    ASSERT_EQ(first.kind, Kind::Switched) << Joined(first.errors);
    // A new version with a large new picture that cannot fit.
    std::string big(3 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7919 % 251);
    WriteFile(assets_ / "images/screenshots/truck_1.png", ReadFile(assets_ / "images/screenshots/truck_1.png") + big);
    published_->Publish(assets_.path());
    ASSERT_TRUE(disk.Fill());

    const auto outcome = Sync();
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_THAT(Joined(outcome.errors), HasSubstr("Disk full."));
    EXPECT_EQ(CatalogSync::CurrentGeneration(store_), first.generation);
    for (const auto& file : StoreFiles()) {
        EXPECT_EQ(file.find(".part-"), std::string::npos) << file;
        EXPECT_EQ(file.find(".new-"), std::string::npos) << file;
    }
    testing_support::RecordingLogger log;
    EXPECT_EQ(CatalogLoader(first.generation, log).Load().Addons.size(), 12u);
    EXPECT_EQ(log.Count("error"), 0u) << log.Dump();
}

}  // namespace
}  // namespace catalog
