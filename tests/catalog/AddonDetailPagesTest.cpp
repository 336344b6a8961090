// The info page, the more-info page with the continue-to-install pop-up, and the pre-install
// page, built from the real templates.
#include <gtest/gtest.h>

#include "catalog/AddonInfoLoader.h"
#include "catalog/CatalogPagesFixture.h"
#include "catalog/Screenshot.h"
#include "catalog/ScrollViewSwipeController.h"

namespace catalog {
namespace {

using namespace testing_support;

using app::Page;

// The expected height counts 542 units for each screenshot whatever its pixel size, plus 25
// between neighbours, so three give 3 * 542 + 2 * 25 = 1676.
struct ColumnCase {
    std::vector<engine::Vec2> screenshots;
    float height;
    // GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown
    // as raw bytes.
    friend void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.screenshots.size() << " screenshots"; }
};

class ScreenshotColumnTest : public ::testing::TestWithParam<ColumnCase> {};

// The column is the screenshots one under another, 25 units apart, with no outer margin; an
// add-on without screenshots gets an empty column (the bare formula would give it -25).
TEST_P(ScreenshotColumnTest, FitsTheColumnToItsScreenshots) {
    CatalogPagesFixture f({.addons = {{"truck", GetParam().screenshots}}});
    // The choice is held by the container class, not by the fixture object, and has to be made
    // before Open because the height is checked right after it.
    CurrentAddonContainer::SetCurrentAddon(f.addons().Addons[0]);
    f.opener().Open(Page::AddonInfo);
    auto* column = f.Find("ScreenshotsColumn");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->childCount(), GetParam().screenshots.size());
    // As the page's creation left it, before any layout pass, and once the page is shown.
    EXPECT_FLOAT_EQ(column->rectTransform()->rect().height, GetParam().height);
    // Gives the page time to open and be laid out; the height must come out the same, so layout
    // may not resize the column.
    f.h().Seconds(0.6);
    EXPECT_FLOAT_EQ(column->rectTransform()->rect().height, GetParam().height);
    EXPECT_EQ(f.h().log().Count("exception"), 0u) << f.h().log().Dump();
}

// The last case mixes landscape, portrait and extra-wide pictures to show that their proportions
// do not affect the height.
INSTANTIATE_TEST_SUITE_P(Counts, ScreenshotColumnTest,
                         ::testing::Values(ColumnCase{{}, 0}, ColumnCase{{{1920, 1080}}, 542},
                                           ColumnCase{{{1920, 1080}, {1080, 1920}, {2000, 900}}, 3 * 542 + 50}));

TEST(AddonInfoPageTest, ShowsTheChosenAddonWithItsScreenshotsInOrder) {
    // The chosen add-on is the second one, and the first has no screenshots, so a page that simply
    // showed the first entry would fail.
    CatalogPagesFixture f({.addons = {{"truck"}, {"bus", {{1920, 1080}, {1080, 1920}}}}});
    CurrentAddonContainer::SetCurrentAddon(f.addons().Addons[1]);
    f.OpenAndSettle(Page::AddonInfo);
    EXPECT_EQ(f.TextOf("NameText"), "Bus");
    EXPECT_EQ(f.TextOf("TitleText"), "Bus") << "the header names the add-on";
    EXPECT_EQ(f.TextOf("DescriptionText"), "About Bus.");
    EXPECT_EQ(f.Find("AddonIcon")->GetComponent<engine::ui::Image>()->spriteName(), "bus_icon");
    auto pictures = f.All("ScreenshotImage");
    // An assertion rather than an expectation, since the lines below index into the vector.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->GetComponent<engine::ui::Image>()->spriteName(), "bus_1");
    EXPECT_EQ(pictures[1]->GetComponent<engine::ui::Image>()->spriteName(), "bus_2");

    ASSERT_TRUE(f.h().Tap("MoreInfoButton"));
    EXPECT_EQ(f.opener().currentPage(), Page::AddonMoreInfo);
}

// In the gallery layout the screenshots become the gallery's pages; they exist before the
// gallery counts them.
TEST(AddonInfoPageTest, TheGalleryLayoutPagesThroughTheScreenshots) {
    // The portrait picture counts as one page like the landscape ones.
    CatalogPagesFixture f({.addons = {{"truck", {{1920, 1080}, {1920, 1080}, {1080, 1920}}}},
                           .infoLayout = content::ScreenshotsLayout::PagedGallery});
    CurrentAddonContainer::SetCurrentAddon(f.addons().Addons[0]);
    f.OpenAndSettle(Page::AddonInfo);
    auto* swipe = f.h().scene().FindComponent<ScrollViewSwipeController>();
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->maxPage(), 3);
    ASSERT_TRUE(f.h().Tap("GalleryNextButton"));
    // Pages are numbered from 1: one press from the first page gives 2, and maxPage equals the
    // number of screenshots.
    EXPECT_EQ(swipe->currentPage(), 2);
    EXPECT_EQ(f.h().log().Count("exception"), 0u) << f.h().log().Dump();
}

TEST(AddonInfoPageTest, WithoutAChosenAddonTheFailureIsLoggedAndThePageStays) {
    CatalogPagesFixture f;
    // SetCurrentAddon is deliberately not called before this. The page still opens, with an empty
    // column and an empty name.
    f.OpenAndSettle(Page::AddonInfo);
    // The expected text is Russian for "The current mod was not saved!" and has to match the
    // logged message, so the two must be changed together.
    EXPECT_TRUE(f.h().log().Contains("exception", "Текущий мод не сохранился!")) << f.h().log().Dump();
    EXPECT_EQ(f.opener().currentPage(), Page::AddonInfo);
    EXPECT_EQ(f.Find("ScreenshotsColumn")->childCount(), 0u);
    EXPECT_EQ(f.TextOf("NameText"), "");
}

TEST(AddonMoreInfoPageTest, VersionsShowAsTheyStandOrGiveWayToAllVersions) {
    for (const std::string versions : {"1.20.x\n1.21.x", ""}) {
        // Names the versions string in a failure message, which otherwise would not tell which
        // pass of the loop failed.
        SCOPED_TRACE(versions);
        CatalogPagesFixture f({.addons = {{.key = "truck", .versions = versions}}});
        CurrentAddonContainer::SetCurrentAddon(f.addons().Addons[0]);
        f.OpenAndSettle(Page::AddonMoreInfo);
        EXPECT_EQ(f.TextOf("AddonNameText"), "Truck");
        const bool all = versions.empty();
        // Find gives null for an object that is not there, so these two lines check that exactly
        // one of the two blocks exists.
        EXPECT_EQ(f.Find("VersionsBlock") != nullptr, !all);
        EXPECT_EQ(f.Find("AllVersionsText") != nullptr, all);
        if (!all) {
            EXPECT_EQ(f.TextOf("SupportedVersionsText"), versions);
        }
    }
}

class ContinueToInstallTest : public ::testing::Test {
protected:
    // The member f is built before this body runs, although it is declared below it. Clearing
    // adCalls drops what opening the page recorded, so the tests start with an empty list.
    ContinueToInstallTest() {
        CurrentAddonContainer::SetCurrentAddon(f.addons().Addons[1]);
        f.OpenAndSettle(Page::AddonMoreInfo);
        f.adCalls.clear();
    }
    CatalogPagesFixture f;
};

TEST_F(ContinueToInstallTest, ConfirmLeadsToTheInstallerAfterBannerAndInterstitial) {
    ASSERT_TRUE(f.h().Tap("InstallButton"));
    EXPECT_EQ(f.TextOf("ContinueToInstallText"), "Install Bus?");
    f.h().Seconds(0.4);
    // Showing the pop-up may record ad calls of its own; clearing here leaves only those made by
    // the confirmation.
    f.adCalls.clear();
    ASSERT_TRUE(f.h().Tap("ConfirmButton"));
    // The whole vector is compared, so the order matters and an extra call fails too.
    EXPECT_EQ(f.adCalls, (AdCalls{"banner.show", "inter.show"}));
    EXPECT_EQ(f.opener().currentPage(), Page::AddonInstaller);
    EXPECT_TRUE(f.All("ContinueToInstallPopUp").empty());
}

TEST_F(ContinueToInstallTest, EveryPressOfInstallAddsAnotherPopUpOnTop) {
    // Clicking the component directly needs no pointer position, so the first pop-up cannot get in
    // the way and both presses land before the next frame.
    auto* install = f.Find("InstallButton")->GetComponent<engine::ui::Button>();
    install->Click();
    install->Click();
    f.h().Frame();
    auto popUps = f.All("ContinueToInstallPopUp");
    ASSERT_EQ(popUps.size(), 2u);
    // Sibling indices can be compared only under one parent, so that is checked first; the higher
    // index is the later pop-up, lying on top.
    EXPECT_EQ(popUps[0]->parent(), popUps[1]->parent());
    EXPECT_LT(popUps[0]->siblingIndex(), popUps[1]->siblingIndex());
}

TEST_F(ContinueToInstallTest, ConfirmingWhileTheNavigatorIsBusyStillCallsTheAdsAndCloses) {
    ASSERT_TRUE(f.h().Tap("InstallButton"));
    // No time passes after this call, so the navigator is still opening the start menu when the
    // confirmation asks for the installer. That request has no effect, which is why currentPage
    // stays StartMenu below.
    f.opener().Open(Page::StartMenu);
    f.adCalls.clear();
    f.TapIn(*f.Find("ContinueToInstallPopUp"), "ConfirmButton");
    EXPECT_EQ(f.adCalls, (AdCalls{"banner.show", "inter.show"}));
    EXPECT_EQ(f.opener().currentPage(), Page::StartMenu);
    EXPECT_TRUE(f.All("ContinueToInstallPopUp").empty());
}

TEST(PreInstallPageTest, ShowsTheNameEverywhereAndOpensTheInstallerWithoutAds) {
    CatalogPagesFixture f;
    CurrentAddonContainer::SetCurrentAddon(f.addons().Addons[2]);
    // The page is instantiated straight under "Pages" instead of through the opener, so a frame
    // has to run before its texts are read.
    auto& page =
        f.h().container().Instantiate(content::PreInstallPageTemplate(f.localization()), *f.h().scene().Find("Pages"));
    f.h().Frame();
    std::vector<std::string> names;
    for (auto* o : {page.Find("TitleText"), page.Find("AddonNameText")})
        names.push_back(o->GetComponent<engine::ui::Text>()->text());
    EXPECT_EQ(names, (std::vector<std::string>{"Tractor", "Tractor"}));
    f.adCalls.clear();
    ASSERT_TRUE(f.h().Tap("InstallButton"));
    EXPECT_EQ(f.opener().currentPage(), Page::AddonInstaller);
    EXPECT_TRUE(f.adCalls.empty());
}

}  // namespace
}  // namespace catalog
