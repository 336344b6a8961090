#include <gtest/gtest.h>

#include "support/NavigatorFixture.h"

using app::Page;
using testing_support::NavigatorFixture;
using testing_support::NavigatorOptions;

TEST(PageOpener, OpenSlidesTheNewPageInAndDestroysTheOldOneAtTheEndOfItsSlide) {
    NavigatorFixture f;
    f.opener().Open(Page::StartMenu);
    // The page object is made inside Open, before any frame runs.
    EXPECT_EQ(f.PageObjects(), (std::vector<std::string>{"StartMenu"}));
    auto* menu = f.pages().FindChild("StartMenu");
    EXPECT_FLOAT_EQ(menu->localPosition().x, 1080) << "starts one canvas width to the right";
    f.h().Seconds(0.5);
    EXPECT_FLOAT_EQ(menu->localPosition().x, 0);
    f.opener().Open(Page::Addons);
    EXPECT_EQ(f.PageObjects(), (std::vector<std::string>{"StartMenu", "Addons"})) << "the new page is the last child";
    f.h().Seconds(0.5);
    EXPECT_EQ(f.PageObjects(), (std::vector<std::string>{"Addons"}));
    EXPECT_EQ(f.opener().currentPage(), Page::Addons);
}

TEST(PageOpener, GuardDropsRequestsForThreeQuartersOfTheSlide) {
    NavigatorFixture f;
    f.opener().Open(Page::StartMenu);
    f.opener().Open(Page::Settings);  // same frame: no effect at all
    EXPECT_EQ(f.PageObjects(), (std::vector<std::string>{"StartMenu"}));
    // A dropped request must not touch the memory for settings either, or a later back key would
    // lead to the wrong page.
    EXPECT_EQ(f.opener().pageToReturnFromSettings(), Page::Null);
    f.h().Seconds(0.25);  // 0.75 * 0.4 = 0.3 s
    f.opener().Open(Page::Settings);
    EXPECT_EQ(f.opener().currentPage(), Page::StartMenu);
    // Brings the time to 0.32 s, past the guard's 0.3 s but short of the slide's 0.4 s.
    f.h().Seconds(0.07);
    f.opener().Open(Page::Addons);
    EXPECT_EQ(f.opener().currentPage(), Page::Addons) << "accepted while the first slide still runs";
    // The guard of the Addons request ran from 0.32 to 0.62 s, so at 0.63 s the next request is
    // accepted. The menu began to leave at 0.32 s and exists until 0.72 s.
    f.h().Seconds(0.31);
    f.opener().Open(Page::AddonInfo);
    // The leaving menu's slide, the leaving list's slide and the new page: three pages at once.
    EXPECT_EQ(f.PageObjects().size(), 3u);
}

TEST(PageOpener, SettingsRemembersWhereItWasEnteredFrom) {
    NavigatorFixture f;
    // Just past the 0.3 s guard, so each request is accepted.
    auto step = [&] { f.h().Seconds(0.35); };
    f.opener().Open(Page::StartMenu);
    step();
    f.opener().Open(Page::Settings);
    step();
    EXPECT_EQ(f.opener().pageToReturnFromSettings(), Page::StartMenu);
    f.opener().Open(Page::Politics);
    step();
    f.opener().Open(Page::Settings);  // from the privacy page: the memory stays
    step();
    EXPECT_EQ(f.opener().pageToReturnFromSettings(), Page::StartMenu);
    f.opener().Open(Page::Politics);
    step();
    // Coming back by Return leaves the memory alone as well: the check after the next Open still
    // finds the start menu.
    f.opener().Return(Page::Settings);
    step();
    f.opener().Open(Page::Instruction);
    step();
    f.opener().Open(Page::Settings);  // from the instruction page: the memory stays
    step();
    EXPECT_EQ(f.opener().pageToReturnFromSettings(), Page::StartMenu);
    // The back key on settings goes to the remembered page, the start menu.
    f.Back();
    EXPECT_EQ(f.opener().currentPage(), Page::StartMenu);
    step();
    f.opener().Open(Page::Settings);
    step();
    f.opener().Open(Page::Settings);  // from settings itself: remembers settings
    EXPECT_EQ(f.opener().pageToReturnFromSettings(), Page::Settings);
}

TEST(PageOpener, BackKeyFollowsTheRoutingTable) {
    struct Case {
        Page from;
        Page expected;  // Null: stays where it is
    };
    // Each case opens its page first in a fresh fixture, so Settings is entered from no page at
    // all and has nothing to go back to.
    const Case cases[] = {
        {Page::Addons, Page::StartMenu},        {Page::AddonInfo, Page::Addons},
        {Page::AddonMoreInfo, Page::AddonInfo}, {Page::AddonInstaller, Page::AddonMoreInfo},
        {Page::Politics, Page::Settings},       {Page::Instruction, Page::Settings},
        {Page::StartLoading, Page::Null},       {Page::StartMenu, Page::Null},
        {Page::NoConnection, Page::Null},       {Page::Settings, Page::Null},  // nothing remembered
    };
    for (const auto& c : cases) {
        NavigatorFixture f;
        f.opener().Open(c.from);
        f.h().Seconds(0.5);
        const std::size_t before = f.PageObjects().size();
        f.Back();
        // Turns the table's Null into the starting page, so one comparison serves both kinds of
        // row.
        const Page expected = c.expected == Page::Null ? c.from : c.expected;
        EXPECT_EQ(f.opener().currentPage(), expected) << app::PageName(c.from);
        if (c.expected != Page::Null) {
            auto* page = f.pages().FindChild(std::string(app::PageName(expected)));
            ASSERT_NE(page, nullptr);
            // The bound is short of the full canvas width of 1080 because Back has already run a
            // frame of the slide.
            EXPECT_LT(page->localPosition().x, -900) << "a return slides in from the left";
        } else {
            EXPECT_EQ(f.PageObjects().size(), before) << "no page made for " << app::PageName(c.from);
        }
    }
}

TEST(PageOpener, OfflineOpensTheNoConnectionPageAfreshEachTime) {
    NavigatorFixture f;
    f.reachability.reachable = false;
    f.opener().OpenIfHasConnection(Page::StartLoading);
    EXPECT_EQ(f.opener().currentPage(), Page::NoConnection);
    // Past the guard, so the second request is accepted, but inside the slide, so the first page
    // is still there and the holder has two pages of the same name.
    f.h().Seconds(0.35);
    f.opener().OpenIfHasConnection(Page::StartLoading);
    EXPECT_EQ(f.PageObjects(), (std::vector<std::string>{"NoConnection", "NoConnection"}));
    f.h().Seconds(0.35);
    // Reachability is asked on each call, so the change takes effect with the next request.
    f.reachability.reachable = true;
    f.opener().OpenIfHasConnection(Page::StartLoading);
    EXPECT_EQ(f.opener().currentPage(), Page::StartLoading);
}

TEST(PageOpener, PageWithoutARowLeavesEverythingAsItWasAndTheGuardStillDrops) {
    NavigatorOptions o;
    o.pages = {Page::StartMenu};
    NavigatorFixture f(o);
    f.opener().Open(Page::StartMenu);
    f.h().Seconds(0.35);
    // The guard goes up before the row is looked up. The exception therefore leaves it raised for
    // its usual 0.3 s, while the current page and the page objects stay as they were.
    EXPECT_THROW(f.opener().Open(Page::Addons), engine::KeyNotFoundError);
    EXPECT_EQ(f.opener().currentPage(), Page::StartMenu);
    EXPECT_TRUE(f.opener().isOpening());
    f.h().Seconds(0.35);
    EXPECT_FALSE(f.opener().isOpening());
    EXPECT_EQ(f.PageObjects(), (std::vector<std::string>{"StartMenu"}));
}

TEST(PageAnimator, ZeroDurationJumpsAndDestroysAtOnce) {
    NavigatorOptions o;
    o.animationDuration = 0;
    NavigatorFixture f(o);
    f.opener().Open(Page::StartMenu);
    // With a duration of 0 both the guard and the slide are over after a single frame.
    f.h().Frame();
    f.opener().Open(Page::Addons);  // the guard is 0 s too
    f.h().Frame();
    EXPECT_EQ(f.PageObjects(), (std::vector<std::string>{"Addons"}));
    EXPECT_EQ(f.pages().FindChild("Addons")->localPosition(), (engine::Vec3{0, 0, 0}));
}

TEST(ApplicationStartPoint, ReadsTheSoundPreferenceAndOpensTheFirstPage) {
    struct Case {
        std::optional<int> stored;
        bool sound;
    };
    // Only a stored 1 turns the sound on; 0 and 7 both turn it off. A missing preference counts as
    // on.
    for (const Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{7, false}}) {
        // The flag is static and keeps its value between fixtures. Starting from the opposite
        // value proves that the start point wrote it.
        app::ApplicationStartPoint::IsSoundEnabled = !c.sound;
        NavigatorOptions o;
        o.withStartPoint = true;
        o.storedVolume = c.stored;
        NavigatorFixture f(o);
        EXPECT_EQ(app::ApplicationStartPoint::IsSoundEnabled, c.sound) << (c.stored ? *c.stored : -1);
        EXPECT_EQ(f.h().loop().time().targetFrameRate, 60);
        EXPECT_EQ(f.opener().currentPage(), Page::Null) << "the first page waits for the first frame";
        f.h().Frame();
        EXPECT_EQ(f.opener().currentPage(), Page::StartLoading);
    }
}

TEST(ApplicationStartPoint, OfflineStartOpensTheNoConnectionPage) {
    NavigatorOptions o;
    o.withStartPoint = true;
    o.storedVolume = 0;
    NavigatorFixture f(o);
    // Changed after the scene is built but still in time, because the first page is opened only in
    // the first frame.
    f.reachability.reachable = false;
    f.h().Frame();
    EXPECT_EQ(f.opener().currentPage(), Page::NoConnection);
}

TEST(PageProvider, DuplicateRowStopsTheMapWithTheSystemMessage) {
    testing_support::Harness h([](engine::Scene& s, engine::DiContainer&) {
        auto& p = s.CreateRoot("Registry").AddComponent<app::PageProvider>();
        // The rows are set by hand with Settings listed twice, and Politics after the duplicate
        // shows where the filling stops.
        p._pagePrefabMap = {{testing_support::PlainPage(Page::Addons), Page::Addons},
                            {testing_support::PlainPage(Page::Settings), Page::Settings},
                            {{"second settings", [](engine::SceneObject&) {}}, Page::Settings},
                            {testing_support::PlainPage(Page::Politics), Page::Politics}};
    });
    // The exception ends up in the log and does not escape the harness. The Russian text says that
    // the key Settings already exists in the dictionary.
    EXPECT_TRUE(h.log().Contains("exception", "ArgumentError: Ключ Settings уже существует в словаре"))
        << h.log().Dump();
    auto& p = *h.scene().FindComponent<app::PageProvider>();
    EXPECT_EQ(p.GetPagePrefab(Page::Addons).name, "Addons");
    // The first row for a page wins; the object called "second settings" never gets into the map.
    EXPECT_EQ(p.GetPagePrefab(Page::Settings).name, "Settings");
    EXPECT_THROW(p.GetPagePrefab(Page::Politics), engine::KeyNotFoundError) << "rows after the duplicate are not added";
}
