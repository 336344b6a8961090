// Rate us, more add-ons and share: the store links they open or share.
#include <gtest/gtest.h>

#include "shell/ShellFixture.h"

namespace {

using app::Page;
using testing_support::ShellFixture;
using testing_support::TempDir;

TEST(StoreLinksTest, TheRateLinkIsTheSharedTextAndNamesTheIdentifierUnchanged) {
    TempDir config;
    ShellFixture f(config);
    f.OpenPage(Page::Settings);
    f.Click("RateUsButton");
    f.Click("ShareButton");
    // Asserted, so that a missing entry ends the test before index 0 is read.
    ASSERT_EQ(f.links.opened.size(), 1u);
    ASSERT_EQ(f.shareSheet().shared().size(), 1u);
    // The fixture's store address, the path of the details page and the application identifier,
    // joined with nothing escaped.
    EXPECT_EQ(f.links.opened[0], "https://store.localhost/store/apps/details?id=app.addoncatalog.sample");
    EXPECT_EQ(f.shareSheet().shared()[0], f.links.opened[0]);
    EXPECT_EQ(f.clipboard.text(), f.links.opened[0]);
    // The sheet's text is read only after a frame has run with it in the scene.
    f.h().Frame();
    EXPECT_EQ(f.TextOf("SharedText"), f.links.opened[0]) << "the share sheet shows what it shares";
}

TEST(StoreLinksTest, EveryPressOpensItsLinkAgain) {
    struct Case {
        Page page;
        const char* button;
        const char* url;
    };
    for (const Case& c :
         {Case{Page::Settings, "RateUsButton", "https://store.localhost/store/apps/details?id=app.addoncatalog.sample"},
          Case{Page::StartMenu, "MoreModsButton", "https://store.localhost/store/apps/developer?id=Example+Studio"}}) {
        SCOPED_TRACE(c.button);
        TempDir config;
        // A new fixture for each case starts with an empty list of links, so the two presses below
        // account for both entries.
        ShellFixture f(config);
        f.OpenPage(c.page);
        f.Click(c.button);
        f.Click(c.button);
        EXPECT_EQ(f.links.opened, (std::vector<std::string>{c.url, c.url}));
    }
}

// Without a browser a link would go nowhere without a word: a toast says so.
TEST(StoreLinksTest, ALinkNothingCanOpenIsToldInAToast) {
    for (const char* button : {"RateUsButton", "MoreModsButton"}) {
        SCOPED_TRACE(button);
        TempDir config;
        ShellFixture f(config);
        f.OpenPage(Page::Settings);
        f.h().Frame();
        EXPECT_FALSE(f.Find("Toast").activeSelf());
        f.links.noBrowser = true;
        f.Click(button);
        f.h().Frame();
        EXPECT_TRUE(f.Find("Toast").activeSelf());
        EXPECT_EQ(f.TextOf("Toast"), "No browser is installed to open the link");
    }
}

// The start menu's store buttons are bare icons: under the mouse a label names each.
TEST(StoreLinksTest, TheMenusIconButtonsAreNamedUnderThePointer) {
    TempDir config;
    ShellFixture f(config);
    f.OpenPage(Page::StartMenu);
    const struct {
        const char* button;
        const char* label;
    } cases[] = {{"RateUsButton", "Rate us"}, {"MoreModsButton", "More add-ons"}, {"ShareButton", "Share"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string label = std::string(c.button) + "HoverLabel";
        f.h().loop().input().QueuePointer({engine::PointerEvent::Kind::Move, f.h().ScreenCenterOf(f.Find(c.button))});
        f.h().Frame();
        f.h().Frame();
        EXPECT_TRUE(f.Find(label).activeSelf());
        EXPECT_EQ(f.TextOf(label + "Text"), c.label);
        for (const auto& other : cases) {
            if (other.button != c.button) {
                EXPECT_FALSE(f.Find(std::string(other.button) + "HoverLabel").activeSelf());
            }
        }
    }
    f.h().loop().input().QueuePointer({engine::PointerEvent::Kind::Move, {5, 5}});
    f.h().Frames(2);
    for (const auto& c : cases) EXPECT_FALSE(f.Find(std::string(c.button) + "HoverLabel").activeSelf());
}

}  // namespace
