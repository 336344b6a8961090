// The installer page with its real template: the transfer through the real file loader with real
// files, the bar's run after it, the installed look, the offline look and a page left mid-way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include "loading/AddonInstallerPage.h"
#include "support/Files.h"
#include "support/StartFlowFixture.h"
#include "support/WebRequestTestServer.h"

namespace {

namespace fs = std::filesystem;
using app::Page;
using catalog::CurrentAddonContainer;
using catalog::CurrentAddonPathToFileContainer;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Counts finished transfers; the worker thread signals it.
using Finished = testing_support::FinishCounter;

class AddonInstallerPageTest : public ::testing::Test {
protected:
    AddonInstallerPageTest() {
        // Set before a test opens a page, so the first transfer is already counted.
        f.requestOptions.onFinished = [this] { finished.Notify(); };
    }

    void Choose(const std::string& fileKey) {
        auto addon = std::make_shared<catalog::AddonData>();
        addon->Key = "truck";
        addon->FileKey = fileKey;
        CurrentAddonContainer::SetCurrentAddon(addon);
    }
    // Steps frames until `done`; while fewer than `transfers` transfers have finished, waits for
    // the worker thread first, since frames on the manual clock take no time.
    bool StepUntil(const std::function<bool()>& done, int transfers, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            f.h().Frame();
            if (finished.count() < transfers && !finished.WaitFor(transfers)) return false;
        }
        return done();
    }
    // Opens the installer on `fileKey` with its transfer held on the worker thread once it has
    // started; Notify on the answer lets the transfer go on. Null when it never started.
    std::shared_ptr<Finished> OpenWithTheTransferHeld(const std::string& fileKey) {
        auto started = std::make_shared<Finished>(), release = std::make_shared<Finished>();
        f.requestOptions.onStarted = [started, release] {
            started->Notify();
            release->WaitFor(1);
        };
        Choose(fileKey);
        f.opener().Open(Page::AddonInstaller);
        f.Settle();
        return started->WaitFor(1) ? release : nullptr;
    }
    bool Active(std::string_view name) { return f.InPage(name).activeSelf(); }
    std::string Percent() { return f.TextIn("PercentText"); }

    // Declared before the fixture: members are destroyed in reverse order, so the counter outlives
    // the fixture whose callback notifies it.
    Finished finished;
    testing_support::StartFlowFixture f;
};

TEST_F(AddonInstallerPageTest, CopiesTheFileThenRunsTheBarThenShowsTheInstalledLook) {
    // 300 * 1024 gives 307200 bytes. The blank in the file name has to survive the whole way from
    // key to stored path.
    const std::string body(300 * 1024, 'x');
    WriteFile(f.assets() / "addons" / "truck pack.zip", body);
    Choose("addons/truck pack.zip");
    f.opener().Open(Page::AddonInstaller);
    f.h().Frame();
    EXPECT_TRUE(Active("DownloadingText"));
    for (auto name : {"OpenAddonButton", "InstalledText", "BackToMenuButton", "ErrorText", "RetryButton"})
        EXPECT_FALSE(Active(name)) << name;

    const fs::path stored = f.data() / "addons" / "truck pack.zip";
    ASSERT_TRUE(StepUntil(
        [&] {
            // This runs before each frame, so the bar is held to 0% at every step that finds no
            // file yet, and the first step that finds it ends the wait.
            if (fs::exists(stored)) return true;
            EXPECT_EQ(Percent(), "0%") << "the bar stands still during the transfer";
            return false;
        },
        1));
    // The file may be seen just before or just after the bar's first step, so both values are
    // right.
    EXPECT_TRUE(Percent() == "0%" || Percent() == "1%") << "the bar starts once the file has landed: " << Percent();
    // The landed file is not announced yet; its path is expected only with the installed look.
    EXPECT_FALSE(CurrentAddonPathToFileContainer::PathToFile());

    ASSERT_TRUE(StepUntil([&] { return Active("InstalledText"); }, 1, 300));
    EXPECT_EQ(ReadFile(stored), body);
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), stored.string());
    EXPECT_TRUE(CurrentAddonContainer::IsDownloaded());
    EXPECT_EQ(Percent(), "100%");
    EXPECT_TRUE(Active("OpenAddonButton"));
    EXPECT_TRUE(Active("BackToMenuButton"));
    EXPECT_FALSE(Active("DownloadingText"));
    EXPECT_EQ(f.log().Count("exception"), 0u) << f.log().Dump();

    // Already in storage: no transfer, but the bar's full run still plays before the installed look.
    f.Settle();
    f.opener().Open(Page::AddonInstaller);
    f.h().Frames(3);
    EXPECT_FALSE(Active("InstalledText"));
    ASSERT_TRUE(StepUntil([&] { return Active("InstalledText"); }, 1, 300));
    // Still one finished transfer after two openings: the second took the stored file.
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(AddonInstallerPageTest, OfflineShowsTheErrorLookAndRetryOpensAFreshPage) {
    WriteFile(f.assets() / "addons" / "bus.zip", "bus");
    Choose("addons/bus.zip");
    f.reachability.reachable = false;
    f.opener().Open(Page::AddonInstaller);
    f.h().Seconds(1.05);
    for (auto name : {"ErrorText", "ErrorTextIcon", "RetryButton", "NoConnectionButton"})
        EXPECT_TRUE(Active(name)) << name;
    for (auto name : {"DownloadingText", "OpenAddonButton", "InstalledText", "BackToMenuButton"})
        EXPECT_FALSE(Active(name)) << name;
    EXPECT_EQ(Percent(), "0%");
    EXPECT_FLOAT_EQ(f.InPage("Fill").GetComponent<engine::ui::Image>()->fillAmount, 1);
    EXPECT_FALSE(fs::exists(f.data() / "addons")) << "nothing is loaded";

    f.reachability.reachable = true;
    engine::SceneObject* old = &f.CurrentPageObject();
    f.Click("RetryButton");
    EXPECT_NE(&f.CurrentPageObject(), old);
    EXPECT_EQ(f.opener().currentPage(), Page::AddonInstaller);
    ASSERT_TRUE(StepUntil([&] { return Active("InstalledText"); }, 1));
    EXPECT_EQ(ReadFile(f.data() / "addons" / "bus.zip"), "bus");
}

// A failed install ends in a look that says so, with the reason, a retry and the way back to the
// menu, not on a full bar that still reads downloading.
TEST_F(AddonInstallerPageTest, AMissingAddonFileEndsInTheFailedLookAndLogsTheResultName) {
    Choose("addons/not there.zip");
    f.opener().Open(Page::AddonInstaller);
    f.h().Frame();
    ASSERT_TRUE(StepUntil([&] { return f.log().Contains("exception", "InternalError"); }, 1));
    f.h().Seconds(1.05);
    EXPECT_EQ(Percent(), "0%") << "the bar in its error look";
    EXPECT_FLOAT_EQ(f.InPage("Fill").GetComponent<engine::ui::Image>()->fillAmount, 1);
    for (auto name : {"ErrorText", "RetryButton", "BackToMenuButton"}) EXPECT_TRUE(Active(name)) << name;
    for (auto name : {"DownloadingText", "InstalledText", "OpenAddonButton", "NoConnectionButton", "ErrorTextIcon"})
        EXPECT_FALSE(Active(name)) << name;
    EXPECT_EQ(f.TextIn("ErrorText"), "The add-on file is missing");
    EXPECT_FALSE(CurrentAddonPathToFileContainer::PathToFile());
    EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());

    // The file has come back: retry opens a fresh page that installs it.
    WriteFile(f.assets() / "addons" / "not there.zip", "here now");
    engine::SceneObject* old = &f.CurrentPageObject();
    f.Click("RetryButton");
    EXPECT_NE(&f.CurrentPageObject(), old);
    ASSERT_TRUE(StepUntil([&] { return Active("InstalledText"); }, 2));
    EXPECT_FALSE(Active("ErrorText"));
}

TEST_F(AddonInstallerPageTest, WithoutAChosenAddonNothingIsLoadedAndTheLogSaysWhy) {
    f.opener().Open(Page::AddonInstaller);
    f.h().Frames(3);
    EXPECT_TRUE(f.log().Contains("exception", "no add-on has been chosen")) << f.log().Dump();
    EXPECT_TRUE(Active("DownloadingText"));
}

// The transfer is held on its worker thread until the page has been left.
TEST_F(AddonInstallerPageTest, LeavingDuringTheTransferStillLandsTheFileButLeavesIsDownloaded) {
    const std::string body = "slow add-on";
    WriteFile(f.assets() / "addons" / "slow.zip", body);
    const auto release = OpenWithTheTransferHeld("addons/slow.zip");
    ASSERT_TRUE(release) << "the transfer never started";
    f.Back();
    EXPECT_EQ(f.opener().currentPage(), Page::AddonMoreInfo);
    EXPECT_FALSE(CurrentAddonPathToFileContainer::PathToFile().has_value());
    release->Notify();

    const fs::path stored = f.data() / "addons" / "slow.zip";
    ASSERT_TRUE(StepUntil([&] { return CurrentAddonPathToFileContainer::PathToFile().has_value(); }, 1));
    EXPECT_EQ(ReadFile(stored), body);
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), stored.string());
    EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
    EXPECT_EQ(f.log().Count("exception"), 0u) << f.log().Dump();
}

// Quitting ends the scene while the copy is under way: the load ends as cancelled, which is no
// failure to report.
TEST_F(AddonInstallerPageTest, QuittingDuringTheTransferLogsNoFailure) {
    WriteFile(f.assets() / "addons" / "slow.zip", "slow add-on");
    const auto release = OpenWithTheTransferHeld("addons/slow.zip");
    ASSERT_TRUE(release) << "the transfer never started";
    release->Notify();
    f.h().loop().RegisterScene("after", [](engine::Scene&, engine::DiContainer&) {});
    f.h().loop().LoadScene("after");
    EXPECT_EQ(f.h().log().Count("exception"), 0u) << f.h().log().Dump();
    EXPECT_FALSE(CurrentAddonPathToFileContainer::PathToFile().has_value());
}

}  // namespace
