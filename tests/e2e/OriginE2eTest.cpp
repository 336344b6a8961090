// The app kept in sync with a catalog origin: the real nginx serving what scripts/publish-catalog
// made. The origin's catalog differs from the bundled one (an add-on fewer, another bus file), so
// that what the app shows and installs tells where it came from.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "Walk.h"
#include "platform/Sha256.h"
#include "support/Files.h"
#include "support/PublishedCatalog.h"
#include "support/TempDir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

std::size_t Entries(AppProcess& app) {
    const std::string shape = ListShape(app);
    return static_cast<std::size_t>(std::count(shape.begin(), shape.end(), 'E'));
}

// Lets the app run (bounded, in real time: the sync runs on a worker) until its log holds `text`.
bool WaitForLog(AppProcess& app, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (app.DebugLog().find(text) != std::string::npos) return true;
        app.Send({{"cmd", "wait"}, {"seconds", 0.1}});
    }
    return false;
}

class OriginE2e : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = PublishedCatalog::Unavailable()) GTEST_SKIP() << *why;
        fs::copy(AppProcess::SourceAssets(), assets_.path(), fs::copy_options::recursive);
        std::string list = ReadFile(assets_ / "catalog/addons.json");
        list.replace(list.find(",\n    \"shaders.json\""), std::string(",\n    \"shaders.json\"").size(), "");
        std::ofstream(assets_ / "catalog/addons.json", std::ios::binary) << list;
        std::ofstream(assets_ / "addons/vehicles/bus.mcaddon", std::ios::binary | std::ios::app) << "from the origin";
        published_.emplace(assets_.path());
    }
    std::vector<std::string> Args() const {
        return {"--catalog-url", published_->url(),    "--catalog-key", published_->keys().publicKeyFile().string(),
                "--data-dir",    data_.path().string()};
    }

    TempDir assets_{"origin-e2e-assets"}, data_{"origin-e2e-data"};
    std::optional<PublishedCatalog> published_;
};

// The first run syncs, shows the origin's list once the list opens, and installs the bus from the
// origin's blob of its hash, byte for byte. The next run, with the origin down, shows the copy; a
// run with neither a copy nor an origin shows the bundled catalog.
TEST_F(OriginE2e, InstallsFromTheOriginAndKeepsItsCopyWhenTheOriginIsDown) {
    const std::string bus = ReadFile(assets_ / "addons/vehicles/bus.mcaddon");
    {
        AppProcess app(Args());
        ASSERT_TRUE(WaitForLog(app, "shown the next time the add-on list opens")) << app.DebugLog();
        OpenList(app);
        EXPECT_EQ(Entries(app), 11u);
        app.Send({{"cmd", "key"}, {"key", "back"}});
        app.Settle();
        WalkToInstaller(app, 1);
        const fs::path stored = data_ / "addons/vehicles/bus.mcaddon";
        ASSERT_TRUE(WaitForLook(app, "InstalledText")) << app.DebugLog();
        EXPECT_EQ(ReadFile(stored), bus);
        bool fetched = false;
        for (const auto& r : published_->origin().Requests())
            fetched = fetched || (r.uri == "/blobs/" + platform::Sha256::HexOf(bus) && r.status == 200);
        EXPECT_TRUE(fetched) << "the file came from the origin";
    }
    published_->origin().Stop();
    {
        AppProcess app(Args());
        OpenList(app);
        EXPECT_EQ(Entries(app), 11u) << app.DebugLog();
        EXPECT_TRUE(WaitForLog(app, "goes on with the last good copy")) << app.DebugLog();
    }
    {
        TempDir fresh("origin-e2e-fresh");
        auto args = Args();
        args.back() = fresh.path().string();
        AppProcess app(args);
        OpenList(app);
        EXPECT_EQ(Entries(app), 12u);
        EXPECT_TRUE(WaitForLog(app, "goes on with the bundled catalog")) << app.DebugLog();
    }
}

}  // namespace
