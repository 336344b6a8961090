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
    ASSERT_EQ(f.links.opened.size(), 1u);
    ASSERT_EQ(f.shareSheet().shared().size(), 1u);
    EXPECT_EQ(f.links.opened[0], "https://store.localhost/store/apps/details?id=app.addoncatalog.sample");
    EXPECT_EQ(f.shareSheet().shared()[0], f.links.opened[0]);
    EXPECT_EQ(f.clipboard.text(), f.links.opened[0]);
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

}  // namespace
