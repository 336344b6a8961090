// The catalog pages through the automation interface: the list with its ad slots, the chosen-
// add-on pop-up, the info page's screenshot column, the more-info page and the continue-to-
// install pop-up.
#include <gtest/gtest.h>

#include "Walk.h"

namespace {

using namespace testing_support;

TEST(CatalogPagesE2e, TheListHasEveryAddonInOrderWithAdSlotsAfterTheFirstAndEveryThird) {
    AppProcess app;
    OpenList(app);
    std::string shape;
    const json list = Find(app, "AddonsList");
    for (const auto& child : list["object"]["children"])
        shape += child["name"] == "AddonEntry" ? 'E' : child["name"] == "NativeAdSlot" ? 'A' : '?';
    EXPECT_EQ(shape, "EAEEEAEEEAEEEAEE");  // twelve add-ons
    EXPECT_EQ(TextOf(app, "AddonNameText").empty(), false);
}

TEST(CatalogPagesE2e, ChoosingLeadsThroughInfoAndMoreInfoToTheInstaller) {
    AppProcess app;
    OpenList(app);
    Choose(app, 1);  // the bus: two screenshots
    app.Settle();
    EXPECT_EQ(TextOf(app, "ChoosenAddonText"), "Do you want to choose City Bus?");
    app.Tap("ConfirmButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonInfo");
    EXPECT_EQ(TextOf(app, "NameText"), "City Bus");
    EXPECT_FLOAT_EQ(Find(app, "ScreenshotsColumn")["object"]["rect"][3].get<float>(), 2 * 542 + 25);

    app.Tap("MoreInfoButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonMoreInfo");
    EXPECT_EQ(TextOf(app, "SupportedVersionsText"), "1.20.x\n1.19.x");
    EXPECT_FALSE(Find(app, "AllVersionsText")["found"].get<bool>());

    app.Tap("InstallButton");
    app.Settle();
    EXPECT_EQ(TextOf(app, "ContinueToInstallText"), "Do you want to install City Bus?");
    app.Tap("ConfirmButton");
    app.Settle();
    EXPECT_EQ(app.Page(), "AddonInstaller");
    EXPECT_FALSE(Find(app, "ContinueToInstallPopUp")["found"].get<bool>());
}

TEST(CatalogPagesE2e, AnAddonWithoutScreenshotsHasAnEmptyColumnAndEmptyVersionsShowAllVersions) {
    AppProcess app;
    OpenList(app);
    Choose(app, 5);  // the helicopter has no screenshots
    app.Settle();
    app.Tap("ConfirmButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonInfo");
    EXPECT_FLOAT_EQ(Find(app, "ScreenshotsColumn")["object"]["rect"][3].get<float>(), 0);

    app.Send({{"cmd", "key"}, {"key", "back"}});
    app.Settle();
    ASSERT_EQ(app.Page(), "Addons");
    Choose(app, 2);  // the tractor supports all versions
    app.Settle();
    app.Tap("ConfirmButton");
    app.Settle();
    app.Tap("MoreInfoButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonMoreInfo");
    EXPECT_TRUE(Find(app, "AllVersionsText")["found"].get<bool>());
    EXPECT_FALSE(Find(app, "VersionsBlock")["found"].get<bool>());
}

TEST(CatalogPagesE2e, ClosingThePopUpKeepsTheListAndReturnButtonsGoBack) {
    AppProcess app;
    OpenList(app);
    Choose(app, 0);
    app.Settle();
    app.Tap("CloseButton");
    app.Settle();
    EXPECT_FALSE(Find(app, "ChoosenAddonPopUp")["found"].get<bool>());
    EXPECT_EQ(app.Page(), "Addons");
    app.Tap("ReturnButton");
    app.Settle();
    EXPECT_EQ(app.Page(), "StartMenu");
}

}  // namespace
