// Installing an add-on through the automation interface: the file lands byte for byte in the data
// folder, an installer opened offline shows its error look and retries, a catalog whose file
// is missing keeps the page in its loading look and tells the user, as does a full disk, and an
// add-on that no app opens is told too, without holding up a frame.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "Walk.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Found(AppProcess& app, const std::string& name) { return Find(app, name)["found"].get<bool>(); }

// The temporary files a copy leaves under `folder` (their names are random, "<name>.<ext>.temp").
std::vector<std::string> TemporaryFilesUnder(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->path().extension() == ".temp") found.push_back(it->path().string());
    return found;
}

TEST(InstallE2e, TheChosenAddonArrivesByteForByteAndCanBeOpened) {
    AppProcess app;
    WalkToInstaller(app, 1);  // the bus
    ASSERT_TRUE(WaitForLook(app, "InstalledText")) << app.DebugLog();
    EXPECT_TRUE(Found(app, "OpenAddonButton"));
    EXPECT_FALSE(Found(app, "DownloadingText"));
    const fs::path stored = app.dataDir() / "addons/vehicles/bus.mcaddon";
    ASSERT_TRUE(fs::exists(stored));
    EXPECT_EQ(Bytes(stored), Bytes(AppProcess::SourceAssets() / "addons/vehicles/bus.mcaddon"));
    EXPECT_THAT(TemporaryFilesUnder(app.dataDir()), ::testing::IsEmpty());
}

TEST(InstallE2e, TheBackKeyWalksFromTheInstallerBackToTheMenu) {
    AppProcess app;
    WalkToInstaller(app, 3);
    for (const char* expected : {"AddonMoreInfo", "AddonInfo", "Addons", "StartMenu", "StartMenu"}) {
        app.DismissAds();
        app.Send({{"cmd", "key"}, {"key", "back"}});
        app.Settle();
        EXPECT_EQ(app.Page(), expected);
    }
}

TEST(InstallE2e, AnInstallerOpenedOfflineShowsItsErrorAndRetriesOnline) {
    AppProcess app;
    OpenList(app);
    Choose(app, 0);
    app.Settle();
    app.Tap("ConfirmButton");
    app.Settle();
    app.Tap("MoreInfoButton");
    app.Settle();
    app.Tap("InstallButton");
    app.Settle();
    app.Send({{"cmd", "network"}, {"reachable", false}});
    app.Tap("ConfirmButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonInstaller");
    ASSERT_TRUE(WaitForLook(app, "ErrorText"));
    EXPECT_TRUE(Found(app, "RetryButton"));
    EXPECT_TRUE(fs::is_empty(app.dataDir()) || !fs::exists(app.dataDir() / "addons"));
    app.Send({{"cmd", "network"}, {"reachable", true}});
    app.Tap("RetryButton");
    app.Settle();
    EXPECT_TRUE(WaitForLook(app, "InstalledText"));
}

TEST(InstallE2e, AMissingAddonFileEndsInTheFailedLookAndIsLogged) {
    const fs::path assets = fs::temp_directory_path() / ("addon-e2e-assets-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::copy(AppProcess::SourceAssets(), assets, fs::copy_options::recursive);
    fs::remove(assets / "addons/vehicles/bus.mcaddon");
    {
        AppProcess app({"--assets", assets.string()});
        WalkToInstaller(app, 1);
        // The failed copy ends on the worker thread; give it real time, then some game time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (app.DebugLog().find("InternalError") == std::string::npos && std::chrono::steady_clock::now() < deadline)
            app.Send({{"cmd", "wait"}, {"seconds", 0.1}});
        EXPECT_EQ(WaitForToast(app), "The add-on file is missing");
        app.Send({{"cmd", "wait"}, {"seconds", 5}});
        EXPECT_FALSE(Found(app, "Toast")) << "the notice goes by itself";
        app.DismissAds();
        EXPECT_FALSE(Found(app, "DownloadingText"));
        EXPECT_FALSE(Found(app, "InstalledText"));
        for (auto name : {"ErrorText", "RetryButton", "BackToMenuButton"}) EXPECT_TRUE(Found(app, name)) << name;
        EXPECT_FALSE(fs::exists(app.dataDir() / "addons/vehicles/bus.mcaddon"));
        // The installer writes the name of the load's result to the debug log.
        EXPECT_NE(app.DebugLog().find("InternalError"), std::string::npos) << app.DebugLog();
    }
    fs::remove_all(assets);
}

// The data folder lies on a disk that has no room left.
TEST(InstallE2e, AnInstallOntoAFullDiskIsToldAndLeavesNothingBehind) {
    TempDir disk("addon-e2e-disk");
    TempDir elsewhere("addon-e2e-analytics");
    const SmallTmpfs tmpfs(disk.path(), 16 * 1024);  // before the app, which must see it
    if (!tmpfs.mounted()) GTEST_SKIP() << "a full disk cannot be arranged here: " << tmpfs.reason();
    const fs::path data = disk / "data";
    fs::create_directories(data);
    ASSERT_TRUE(tmpfs.Fill());
    AppProcess app({"--data-dir", data.string(), "--analytics", (elsewhere / "analytics.jsonl").string()});
    WalkToInstaller(app, 1);
    EXPECT_EQ(WaitForToast(app), "Not enough space on the disk") << app.DebugLog();
    EXPECT_FALSE(Found(app, "InstalledText"));
    EXPECT_FALSE(fs::exists(data / "addons/vehicles/bus.mcaddon"));
    EXPECT_THAT(TemporaryFilesUnder(data), ::testing::IsEmpty()) << "the partial copy is removed";
}

// The desktop's opener program is stood in for by one that says "no handler" (status 3) only when
// the test lets it, so that the test sees the frames run while the handler has not answered.
TEST(InstallE2e, AnAddonNoAppOpensIsToldWhileTheFramesGoOn) {
    TempDir bin("addon-e2e-bin");
    const fs::path gate = bin / "gate";
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nread line < \"$ADDON_TEST_GATE\"\nexit 3\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    AppProcess app({}, {"PATH=" + bin.path().string() + ":" + (path ? path : "/usr/bin:/bin"),
                        "ADDON_TEST_GATE=" + gate.string()});
    WalkToInstaller(app, 1);
    ASSERT_TRUE(WaitForLook(app, "InstalledText")) << app.DebugLog();
    app.Tap("OpenAddonButton");
    double longest = 0;
    for (int i = 0; i < 10; ++i)
        longest = std::max(longest, app.Send({{"cmd", "frames"}, {"n", 6}})["longestFrameMs"].get<double>());
    EXPECT_FALSE(Found(app, "Toast")) << "the handler has not answered yet";
    // The handler is waiting on the gate: a writer can open it only while someone reads it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int writer = -1;
    while (writer < 0 && std::chrono::steady_clock::now() < deadline) {
        writer = ::open(gate.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer < 0) app.Send({{"cmd", "frames"}, {"n", 1}});
    }
    ASSERT_GE(writer, 0) << "the opener program never ran: " << app.DebugLog();
    ASSERT_EQ(::write(writer, "go\n", 3), 3);
    ::close(writer);
    std::optional<std::string> toast;
    while (!toast && std::chrono::steady_clock::now() < deadline) {
        longest = std::max(longest, app.Send({{"cmd", "frames"}, {"n", 1}})["longestFrameMs"].get<double>());
        if (Found(app, "Toast")) toast = TextOf(app, "ToastText");
    }
    // It says where the file is, so that it can still be opened by hand.
    EXPECT_EQ(toast, "No app to open this add-on is installed. It is saved in " +
                         (app.dataDir() / "addons" / "vehicles").string())
        << app.DebugLog();
    EXPECT_LT(longest, 50.0);
}

}  // namespace
