// The start pages with their real templates: the start-up run, the offline start, the menu's
// add-ons button and the privacy policy's accept button.
#include <gtest/gtest.h>

#include "support/StartFlowFixture.h"

namespace {

using app::Page;
using testing_support::StartFlowFixture;

TEST(StartPages, StartLoadingHidesTheBannerWaitsRunsTheBarThenOpensTheMenu) {
    StartFlowFixture f;
    f.ads().appOpen.loaded = true;
    // The ad counts as loaded but is never watched, so the bar keeps asking for it and the counter
    // below has something to show.
    f.ads().appOpen.answer = ads::AdsResult::NotReady;
    f.opener().OpenIfHasConnection(Page::StartLoading);
    EXPECT_EQ(f.ads().banner.hides, 1);
    EXPECT_FALSE(f.ads().banner.visible);
    const double start = f.h().clock().Now();
    f.h().Seconds(0.45);
    EXPECT_EQ(f.TextIn("PercentText"), "0%") << "half a second of nothing first";
    // Now at 0.65 s, the bar has run for about 0.15 s of at most 6 s, or 2.5 %, enough to leave
    // "0%".
    f.h().Seconds(0.2);
    EXPECT_NE(f.TextIn("PercentText"), "0%");
    ASSERT_TRUE(f.h().RunUntil([&] { return f.opener().currentPage() == Page::StartMenu; }, 1000));
    const double took = f.h().clock().Now() - start;
    // The shortest run is 0.5 + 5.2 + 0.3 = 6.0 s and the longest 0.5 + 6.0 + 0.75 = 7.25 s, with
    // 0.05 s for frame steps.
    EXPECT_GE(took, 0.5 + 5.2 + 0.3);  // wait, the authored duration, the pause
    EXPECT_LE(took, 0.5 + 6.0 + 0.75 + 0.05);
    // Even the shortest duration, 5.2 s, goes past the 5 s mark where the window opens.
    EXPECT_GT(f.ads().appOpen.shows, 0) << "the start-up bar runs through the app-open window";
    EXPECT_EQ(f.ads().banner.hides, 2) << "the start menu hides it again";
}

// Start-up work (the catalog) not done when the bar ends: the page stays, full, until it is.
TEST(StartPages, StartLoadingHoldsAtTheEndOfTheBarUntilTheStartUpWorkIsDone) {
    // Counts how often it is asked and answers with a flag the test controls. It is declared
    // before the fixture, which keeps only a pointer to it.
    struct Work : app::StartUpWork {
        bool done = false;
        int asked = 0;
        bool Done() override {
            ++asked;
            return done;
        }
    } work;
    StartFlowFixture f({.startUpWork = &work});
    f.opener().OpenIfHasConnection(Page::StartLoading);
    ASSERT_TRUE(f.h().RunUntil([&] { return work.asked > 0; }, 1000));
    EXPECT_EQ(f.TextIn("PercentText"), "100%");
    f.h().Seconds(2);
    EXPECT_EQ(f.opener().currentPage(), Page::StartLoading);
    // Two seconds are about 120 frames, so 60 is a loose lower bound.
    EXPECT_GT(work.asked, 60) << "asked once a frame";
    // Both changes are made before the same frame: the work is done, but the connection is checked
    // only then, so the page that opens is the no-connection one.
    work.done = true;
    f.reachability.reachable = false;  // the network counts when the menu would open
    f.h().Frame();
    EXPECT_EQ(f.opener().currentPage(), Page::NoConnection);
}

TEST(StartPages, TheNetworkLostDuringTheRunLeadsToTheNoConnectionPage) {
    StartFlowFixture f;
    f.opener().OpenIfHasConnection(Page::StartLoading);
    // The check at the opening has passed and the bar is running, so only the check at its end can
    // notice the loss.
    f.h().Seconds(1);
    f.reachability.reachable = false;
    ASSERT_TRUE(f.h().RunUntil([&] { return f.opener().currentPage() != Page::StartLoading; }, 1000));
    EXPECT_EQ(f.opener().currentPage(), Page::NoConnection);
}

TEST(StartPages, OfflineStartReloadStillOfflineThenOnline) {
    StartFlowFixture f({.withStartPoint = true, .reachable = false});
    // The start point opens its first page in the first frame, not while the scene is built.
    f.h().Frame();
    ASSERT_EQ(f.opener().currentPage(), Page::NoConnection);
    // The error look takes one second to fill the bar.
    f.h().Seconds(1.05);
    EXPECT_EQ(f.TextIn("PercentText"), "0%");
    EXPECT_FLOAT_EQ(f.InPage("Fill").GetComponent<engine::ui::Image>()->fillAmount, 1) << "the error look";

    f.Click("ReloadButton");  // still offline: a fresh no-connection page slides in over the old one
    EXPECT_EQ(f.PageObjects(), (std::vector<std::string>{"NoConnectionPage", "NoConnectionPage"}));
    // Lets the old page's slide end, so that a single page is left and the guard is down for the
    // next click.
    f.Settle();
    EXPECT_EQ(f.PageObjects().size(), 1u);

    f.reachability.reachable = true;
    f.Click("ReloadButton");
    EXPECT_EQ(f.opener().currentPage(), Page::StartLoading);
    ASSERT_TRUE(f.h().RunUntil([&] { return f.opener().currentPage() == Page::StartMenu; }, 1000));
}

TEST(StartPages, AddonsButtonAsksForAnAdOpensTheListAndShowsTheBannerOnEveryPress) {
    StartFlowFixture f;
    f.opener().Open(Page::StartMenu);
    f.Settle();
    const int interBefore = f.ads().inter.shows, bannerBefore = f.ads().banner.shows;
    EXPECT_FALSE(f.ads().banner.visible);
    // The button is looked up once and kept: after the first click the newest page is the add-ons
    // list, and InPage would search there in vain. The start menu is still sliding out, so the
    // pointer remains valid for the second click.
    auto* button = f.InPage("AddonsButton").GetComponent<engine::ui::Button>();
    button->Click();
    button->Click();  // dropped by the guard, but the ad request and the banner still happen
    EXPECT_EQ(f.ads().inter.shows - interBefore, 2);
    EXPECT_EQ(f.ads().banner.shows - bannerBefore, 2);
    EXPECT_TRUE(f.ads().banner.visible);
    // The second press made no further page, since the list appears only once.
    EXPECT_EQ(f.PageObjects(), (std::vector<std::string>{"StartMenuPage", "Addons"}));
    EXPECT_EQ(f.opener().currentPage(), Page::Addons);
}

TEST(StartPages, SettingsButtonOpensTheSettingsPage) {
    StartFlowFixture f;
    f.opener().Open(Page::StartMenu);
    f.Settle();
    f.Click("SettingsButton");
    EXPECT_EQ(f.opener().currentPage(), Page::Settings);
    EXPECT_EQ(f.opener().pageToReturnFromSettings(), Page::StartMenu);
}

TEST(StartPages, PolicyAcceptAlwaysReturnsToTheSettingsPage) {
    // From the start menu the settings page was never opened, which shows that the target is fixed
    // and not the page the policy was entered from.
    for (Page from : {Page::Settings, Page::StartMenu}) {
        SCOPED_TRACE(std::string(app::PageName(from)));
        StartFlowFixture f;
        f.opener().Open(from);
        f.Settle();
        f.opener().Open(Page::Politics);
        f.Settle();
        const int interBefore = f.ads().inter.shows;
        f.Click("PolicyAcceptButton");
        EXPECT_EQ(f.opener().currentPage(), Page::Settings);
        EXPECT_EQ(f.ads().inter.shows, interBefore) << "accepting asks for no ad";
        EXPECT_LT(f.CurrentPageObject().localPosition().x, 0) << "it comes in from the left, as a return does";
    }
}

}  // namespace
