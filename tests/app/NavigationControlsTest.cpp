// The back key and the return button: an interstitial request first, then the navigation.
#include <gtest/gtest.h>

#include "support/StartFlowFixture.h"

namespace {

using app::Page;
using testing_support::StartFlowFixture;

// Each case gets a fixture of its own, so no guard, remembered page or ad count carries over.
// Where both columns name the same page, the key has no route from there, yet the ad is still
// requested.
TEST(NavigationControls, BackKeyAsksForAnInterstitialOnEveryPageThenRoutes) {
    struct Case {
        Page from;
        Page expected;
    };
    const Case cases[] = {
        {Page::Addons, Page::StartMenu},          {Page::AddonInstaller, Page::AddonMoreInfo},
        {Page::Instruction, Page::Settings},      {Page::StartMenu, Page::StartMenu},
        {Page::StartLoading, Page::StartLoading}, {Page::NoConnection, Page::NoConnection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(app::PageName(c.from)));
        StartFlowFixture f;
        f.opener().Open(c.from);
        // Without this wait the guard would drop the navigation and every row would seem to stay
        // in place.
        f.Settle();
        const int before = f.ads().inter.shows;
        f.Back();
        EXPECT_EQ(f.ads().inter.shows - before, 1);
        EXPECT_EQ(f.opener().currentPage(), c.expected);
    }
}

TEST(NavigationControls, ReturnButtonAsksForAnAdAndReturnsWithoutWaitingForIt) {
    StartFlowFixture f;
    f.opener().Open(Page::Settings);
    f.Settle();
    f.opener().Open(Page::Instruction);
    f.Settle();
    const int before = f.ads().inter.shows;
    // No frame runs between the click and the checks, so the request and the page change both
    // happen inside the click.
    f.Click("ReturnButton");
    EXPECT_EQ(f.ads().inter.shows - before, 1);
    EXPECT_EQ(f.opener().currentPage(), Page::Settings);
    EXPECT_LT(f.CurrentPageObject().localPosition().x, 0) << "the return animation";
}

TEST(NavigationControls, ReturnButtonDuringTheGuardStillAsksForTheAdButTheReturnIsDropped) {
    StartFlowFixture f;
    f.opener().Open(Page::Settings);
    f.Settle();
    f.opener().Open(Page::Politics);
    // Taken without settling first, which keeps the guard of the Open above in force for the
    // click.
    const int before = f.ads().inter.shows;
    f.Click("ReturnButton");  // the guard is still up
    EXPECT_EQ(f.ads().inter.shows - before, 1);
    EXPECT_EQ(f.opener().currentPage(), Page::Politics);
}

}  // namespace
