// Start-up and the offline start through the automation interface.
#include <gtest/gtest.h>

#include "AppProcess.h"

namespace {

using testing_support::AppProcess;

bool Found(AppProcess& app, const std::string& name) {
    return app.Send({{"cmd", "find"}, {"name", name}})["found"].get<bool>();
}

TEST(StartPagesE2e, StartLoadingRunsTheBarThenTheMenu) {
    AppProcess app;
    app.Send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(app.Page(), "StartLoading");
    EXPECT_TRUE(Found(app, "LoadingBar"));
    EXPECT_TRUE(app.WaitForPage("StartMenu"));
    EXPECT_TRUE(Found(app, "AddonsButton"));
    EXPECT_TRUE(Found(app, "SettingsButton"));
}

TEST(StartPagesE2e, OfflineStartReloadStillOfflineThenOnline) {
    AppProcess app({"--offline"});
    app.Send({{"cmd", "wait"}, {"seconds", 1.2}});
    EXPECT_EQ(app.Page(), "NoConnection");
    EXPECT_FALSE(Found(app, "PercentText")) << "no percent beside the full error bar";
    EXPECT_FALSE(Found(app, "Banner")) << "offline, no ad fills";
    app.Tap("ReloadButton");
    app.Settle();
    EXPECT_EQ(app.Page(), "NoConnection");
    app.Send({{"cmd", "network"}, {"reachable", true}});
    app.Tap("ReloadButton");
    app.Settle();
    EXPECT_EQ(app.Page(), "StartLoading");
}

TEST(StartPagesE2e, BackKeyOnTheStartPagesStaysPut) {
    AppProcess app;
    app.Send({{"cmd", "key"}, {"key", "back"}});
    EXPECT_EQ(app.Page(), "StartLoading");
    app.Send({{"cmd", "wait"}, {"seconds", 8}});
    app.Send({{"cmd", "key"}, {"key", "back"}});
    EXPECT_EQ(app.Page(), "StartMenu");
}

// Further scenarios once the catalog pages are wired: the installer opened offline (ErrorText,
// RetryButton, NoConnectionButton shown; RetryButton online reaches InstalledText), a catalog
// whose add-on file is missing (the failed look: ErrorText, RetryButton, BackToMenuButton; the --log
// file has "InternalError"), and
// leaving the installer during a transfer (the file lands in --data-dir, OpenAddonButton never
// appears).

}  // namespace
