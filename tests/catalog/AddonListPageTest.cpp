// The add-on list page built from the real templates: entries in catalog order with native ad
// views after the 1st, 4th, 7th, ... entry; choosing an entry and the chosen-add-on pop-up.
#include <gtest/gtest.h>

#include "catalog/AddonListLoader.h"
#include "catalog/CatalogPagesFixture.h"
#include "catalog/NativeAdSpawnerOnAddonsList.h"

namespace catalog::testing {
namespace {

using app::Page;

std::vector<TestAddon> Addons(int count) {
    static const char* keys[] = {"truck", "bus", "tractor", "police", "ambulance", "helicopter", "dragon", "zombies"};
    std::vector<TestAddon> addons;
    for (int i = 0; i < count; ++i) addons.push_back({keys[i]});
    return addons;
}

// "E" for an entry, "A" for a native ad view, in list order.
std::string ListShape(engine::SceneObject& list) {
    std::string shape;
    for (auto& child : list.children()) {
        if (child->name() == "AddonEntry")
            shape += 'E';
        else if (child->name() == "NativeAdView")
            shape += 'A';
        else
            shape += '?';
    }
    return shape;
}

struct ShapeCase {
    int addons;
    const char* shape;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.addons << " add-ons: \"" << c.shape << "\""; }
};

class ListShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ListShapeTest, AdsFollowTheFirstAndEveryThirdEntryAfterIt) {
    CatalogPagesFixture f({.addons = Addons(GetParam().addons)});
    f.OpenAndSettle(Page::Addons);
    auto* list = f.Find("AddonsList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListShape(*list), GetParam().shape);
    // Entries carry the localized names in catalog order.
    auto entries = f.All("AddonNameText");
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(GetParam().addons));
    for (int i = 0; i < GetParam().addons; ++i)
        EXPECT_EQ(entries[i]->GetComponent<engine::ui::Text>()->text(), DisplayName(Addons(GetParam().addons)[i].key));
    EXPECT_EQ(f.h().log().Count("exception"), 0u) << f.h().log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Counts, ListShapeTest,
                         ::testing::Values(ShapeCase{0, ""}, ShapeCase{1, "EA"}, ShapeCase{3, "EAEE"},
                                           ShapeCase{4, "EAEEEA"}, ShapeCase{7, "EAEEEAEEEA"},
                                           ShapeCase{8, "EAEEEAEEEAE"}));

// A catalog longer than the first frame's share: the first entries come with the page's first
// frame, the rest in the frames after it, and the settled list is the one a single build gives.
TEST(AddonListLoaderTest, ALongCatalogIsBuiltOverFramesInListOrder) {
    const std::size_t count = AddonListLoader::kFirstEntries + 10;
    std::vector<TestAddon> addons;
    std::string shape;
    for (std::size_t i = 0; i < count; ++i) {
        addons.push_back({"addon" + std::to_string(i)});
        shape += i % NativeAdSpawnerOnAddonsList::AD_INTERVAL == 0 ? "EA" : "E";
    }
    CatalogPagesFixture f({.addons = addons});
    f.opener().Open(Page::Addons);
    f.h().Frame();
    auto* list = f.Find("AddonsList");
    ASSERT_NE(list, nullptr);
    auto* loader = list->GetComponent<AddonListLoader>();
    EXPECT_EQ(f.All("AddonEntry").size(), AddonListLoader::kFirstEntries);
    EXPECT_FALSE(loader->isComplete());
    f.h().Seconds(0.6);
    EXPECT_TRUE(loader->isComplete());
    EXPECT_EQ(ListShape(*list), shape);
    auto names = f.All("AddonNameText");
    ASSERT_EQ(names.size(), count);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(names[i]->GetComponent<engine::ui::Text>()->text(), DisplayName(addons[i].key));
    // The last entry (below the visible part) was filled and woke like the first: its button
    // chooses its add-on.
    f.All("AddonEntry").back()->Find("OpenAddonInfoButton")->GetComponent<engine::ui::Button>()->Click();
    ASSERT_NE(CurrentAddonContainer::CurrentAddon(), nullptr);
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon()->Key, addons.back().key);
    EXPECT_EQ(f.h().log().Count("exception"), 0u) << f.h().log().Dump();
}

// A long list leaving with its page is taken down a batch a frame while the page slides out,
// from away from what shows, both below and above it; what shows keeps its place on screen until
// the page is gone.
TEST(AddonListLoaderTest, ALeavingListIsTakenDownWhileItSlidesAndWhatShowsStaysPut) {
    std::vector<TestAddon> addons;
    for (int i = 0; i < 1300; ++i) addons.push_back({"addon" + std::to_string(i)});
    CatalogPagesFixture f({.addons = addons});
    f.OpenAndSettle(Page::Addons);
    auto* list = f.Find("AddonsList");
    ASSERT_NE(list, nullptr);
    f.h().Seconds(0.5);
    ASSERT_TRUE(list->GetComponent<AddonListLoader>()->isComplete());
    const std::size_t built = list->childCount();
    // Somewhere in the middle, as after a long scroll.
    list->rectTransform()->SetAnchoredPosition({0, 120000});
    f.h().Frame();
    const engine::Rect viewport = list->parent()->rectTransform()->worldRect();
    std::vector<std::pair<engine::Ref<engine::SceneObject>, float>> shown;
    for (auto& child : list->children()) {
        const engine::Rect r = child->rectTransform()->worldRect();
        if (child->activeSelf() && r.yMax() > viewport.y && r.y < viewport.yMax()) shown.emplace_back(*child, r.y);
    }
    ASSERT_GE(shown.size(), 3u);

    engine::Ref<engine::SceneObject> page(*list->parent()->parent());
    f.opener().Return(Page::StartMenu);
    std::vector<std::size_t> left;
    for (int frame = 0; frame < 60 && page; ++frame) {
        f.h().Frame();
        if (!page) break;
        left.push_back(list->childCount());
        for (auto& [child, y] : shown) {
            ASSERT_TRUE(child) << "frame " << frame << ": an entry on screen was taken down";
            EXPECT_FLOAT_EQ(child->rectTransform()->worldRect().y, y) << "frame " << frame;
        }
    }
    EXPECT_FALSE(page) << "the page goes when its slide ends";
    ASSERT_GE(left.size(), 3u);
    EXPECT_LT(left[0], built) << "the first frame of the slide takes a batch";
    EXPECT_GT(left[0], left.back()) << "and the next frames more";
    EXPECT_LT(left.back(), 40u) << "what is left near the end of the slide is about three screens";
    EXPECT_EQ(f.h().log().Count("exception"), 0u) << f.h().log().Dump();
}

TEST(NativeAdSpawnerTest, PositionsAreAppendedNotReplaced) {
    testing_support::Harness h([](engine::Scene& s, engine::DiContainer&) { s.CreateRoot("List"); });
    auto& spawner = h.scene().Find("List")->AddComponent<NativeAdSpawnerOnAddonsList>();
    spawner.SetAdPositionsInList(7);
    EXPECT_EQ(spawner.adPositionsInList(), (std::vector<int>{1, 4, 7}));
    spawner.SetAdPositionsInList(2);
    EXPECT_EQ(spawner.adPositionsInList(), (std::vector<int>{1, 4, 7, 1}));
    // Out of order now, every position still places its ad.
    spawner._nativeAdPrefab = {"Ad", [](engine::SceneObject&) {}};
    for (int entry : {4, 5, 7}) spawner.AddAdToList(entry);
    EXPECT_EQ(h.scene().Find("List")->childCount(), 2u);
}

class ChosenAddonPopUpTest : public ::testing::Test {
protected:
    ChosenAddonPopUpTest() {
        f.OpenAndSettle(Page::Addons);
        entries = f.All("AddonEntry");
        f.adCalls.clear();
    }
    void Choose(std::size_t index) { f.TapIn(*entries.at(index), "OpenAddonInfoButton"); }

    CatalogPagesFixture f;
    std::vector<engine::SceneObject*> entries;
};

TEST_F(ChosenAddonPopUpTest, ChoosingStoresTheAddonAndAsksAboutIt) {
    ASSERT_EQ(entries.size(), 3u);
    Choose(1);
    ASSERT_NE(CurrentAddonContainer::CurrentAddon(), nullptr);
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon()->Key, "bus");
    EXPECT_EQ(f.All("ChoosenAddonPopUp").size(), 1u);
    EXPECT_EQ(f.TextOf("ChoosenAddonText"), "Choose Bus?");
    // The pop-up hides the banner while it is shown.
    EXPECT_EQ(f.adCalls, (AdCalls{"banner.hide"}));
}

TEST_F(ChosenAddonPopUpTest, ASecondChoiceWhileThePopUpIsOpenChangesTheAddonNotThePopUp) {
    Choose(1);
    f.h().Seconds(0.4);
    // The pop-up's backdrop covers the list, so the second press goes through the entry's button.
    entries[0]->Find("OpenAddonInfoButton")->GetComponent<engine::ui::Button>()->Click();
    f.h().Frame();
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon()->Key, "truck");
    EXPECT_EQ(f.All("ChoosenAddonPopUp").size(), 1u);
    EXPECT_EQ(f.TextOf("ChoosenAddonText"), "Choose Bus?");

    f.adCalls.clear();
    ASSERT_TRUE(f.h().Tap("ConfirmButton"));
    EXPECT_EQ(f.adCalls, (AdCalls{"banner.show", "inter.show"}));
    EXPECT_EQ(f.opener().currentPage(), Page::AddonInfo);
    f.h().Seconds(0.6);
    EXPECT_TRUE(f.All("ChoosenAddonPopUp").empty());
    EXPECT_EQ(f.TextOf("NameText"), "Truck");
}

TEST_F(ChosenAddonPopUpTest, ConfirmingWhileTheNavigatorIsBusyStillCallsTheAdsAndCloses) {
    Choose(2);
    f.opener().Open(Page::StartMenu);  // raises the opening guard
    ASSERT_TRUE(f.opener().isOpening());
    f.adCalls.clear();
    auto* popUp = f.Find("ChoosenAddonPopUp");
    ASSERT_NE(popUp, nullptr);
    f.TapIn(*popUp, "ConfirmButton");
    EXPECT_EQ(f.adCalls, (AdCalls{"banner.show", "inter.show"}));
    EXPECT_EQ(f.opener().currentPage(), Page::StartMenu);
    EXPECT_TRUE(f.All("ChoosenAddonPopUp").empty());
}

TEST_F(ChosenAddonPopUpTest, CloseFadesThePopUpOutAndTheNextChoiceOpensANewOne) {
    Choose(0);
    f.h().Seconds(0.4);
    f.adCalls.clear();
    ASSERT_TRUE(f.h().Tap("CloseButton"));
    EXPECT_EQ(f.adCalls, (AdCalls{"banner.show"}));
    ASSERT_EQ(f.All("ChoosenAddonPopUp").size(), 1u);  // still fading
    f.h().Seconds(0.4);
    EXPECT_TRUE(f.All("ChoosenAddonPopUp").empty());
    EXPECT_EQ(f.opener().currentPage(), Page::Addons);

    Choose(2);
    EXPECT_EQ(f.All("ChoosenAddonPopUp").size(), 1u);
    EXPECT_EQ(f.TextOf("ChoosenAddonText"), "Choose Tractor?");
}

}  // namespace
}  // namespace catalog::testing
