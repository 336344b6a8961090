// The add-on list page built from the real templates: entries in catalog order with native ad
// views after the 1st, 4th, 7th, ... entry; choosing an entry and the chosen-add-on pop-up.
#include <gtest/gtest.h>

#include "ads/native/NativeComponentsContainer.h"
#include "catalog/AddonListLoader.h"
#include "catalog/CatalogPagesFixture.h"
#include "catalog/NativeAdSpawnerOnAddonsList.h"
#include "engine/ui/LayoutGroup.h"
#include "platform/sim/NativeAd.h"

namespace catalog {
namespace {

using namespace testing_support;

using app::Page;

std::vector<TestAddon> Addons(int count) {
    static const char* keys[] = {"truck", "bus", "tractor", "police", "ambulance", "helicopter", "dragon", "zombies"};
    std::vector<TestAddon> addons;
    for (int i = 0; i < count; ++i) addons.push_back({keys[i]});
    return addons;
}

// "E" for an entry, "A" for a native ad view (shown or in its loading look), in list order; entries
// that wait switched off to be filled again are left out.
std::string ListShape(engine::SceneObject& list) {
    std::string shape;
    for (auto& child : list.children()) {
        if (child->IsMarkedForDestroy()) continue;
        if (child->name() == "AddonEntry" && !child->activeSelf()) continue;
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

// A catalog synced while the list is open changes nothing under the user's finger; it is what the
// list shows the next time it opens.
TEST(AddonListUpdateTest, ASyncedCatalogIsShownAtTheNextOpeningOfTheList) {
    CatalogPagesFixture f({.addons = Addons(3)});
    f.OpenAndSettle(Page::Addons);
    AddonDataList synced;
    synced.Addons.push_back(MakeAddon({"tractor"}));
    f.updates().Offer(std::move(synced));
    f.h().Seconds(1);
    EXPECT_EQ(f.All("AddonNameText").size(), 3u);
    EXPECT_EQ(f.addons().Addons.size(), 3u);
    f.OpenAndSettle(Page::StartMenu);
    EXPECT_TRUE(f.updates().hasPending());
    f.OpenAndSettle(Page::Addons);
    const auto names = f.All("AddonNameText");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->GetComponent<engine::ui::Text>()->text(), DisplayName("tractor"));
    EXPECT_FALSE(f.updates().hasPending());
}

INSTANTIATE_TEST_SUITE_P(Counts, ListShapeTest,
                         ::testing::Values(ShapeCase{0, ""}, ShapeCase{1, "EA"}, ShapeCase{3, "EAEE"},
                                           ShapeCase{4, "EAEEEA"}, ShapeCase{7, "EAEEEAEEEA"},
                                           ShapeCase{8, "EAEEEAEEEAE"}));

// The room a row takes in the list: the entry template's and the ad template's height (220) and
// the list's spacing (30).
constexpr float kRoom = 250;

std::vector<TestAddon> Numbered(std::size_t count) {
    std::vector<TestAddon> addons;
    for (std::size_t i = 0; i < count; ++i) addons.push_back({"addon" + std::to_string(i)});
    return addons;
}

// A long list, its made rows and where they sit, as a test sees them.
struct LongList {
    explicit LongList(std::size_t count) : addons(Numbered(count)), f({.addons = addons}) {
        f.OpenAndSettle(Page::Addons);
        list = f.Find("AddonsList");
        loader = list->GetComponent<AddonListLoader>();
        // At the top the padding above the rows is the authored one.
        authoredTop = list->GetComponent<engine::ui::VerticalLayoutGroup>()->padding().top;
    }
    void ScrollTo(float y) {
        list->rectTransform()->SetAnchoredPosition({0, y});
        f.h().Frame();
    }
    // Top of row k's entry, in world units; with `firstAdFilled` the ad after the first entry
    // takes its room.
    float EntryTop(std::size_t k, bool firstAdFilled = false) const {
        const std::size_t above = k + (firstAdFilled && k >= 1 ? 1 : 0);
        return list->rectTransform()->worldRect().yMax() - authoredTop - kRoom * static_cast<float>(above);
    }
    std::vector<engine::SceneObject*> Children(const char* name, bool activeOnly) const {
        std::vector<engine::SceneObject*> found;
        for (auto& c : list->children())
            if (c->name() == name && !c->IsMarkedForDestroy() && (!activeOnly || c->activeSelf()))
                found.push_back(c.get());
        return found;
    }
    // The made entries are those of the rows [first, end), in order, each with its add-on and where
    // a list of every row would put it; together they cover what the viewport shows.
    void ExpectMadeRowsCoverTheViewport(const std::string& where, bool firstAdFilled = false) const {
        SCOPED_TRACE(where);
        const std::size_t first = loader->firstMadeRow(), end = loader->madeRowEnd();
        const auto entries = Children("AddonEntry", true);
        ASSERT_EQ(entries.size(), end - first);
        EXPECT_LT(end - first, 60u) << "rows within a screen or two of the viewport, not the whole list";
        EXPECT_LE(Children("AddonEntry", false).size(), entries.size() + AddonListLoader::kSpareEntries);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i]->Find("AddonNameText")->GetComponent<engine::ui::Text>()->text(),
                      DisplayName(addons[first + i].key));
            EXPECT_NEAR(entries[i]->rectTransform()->worldRect().yMax(), EntryTop(first + i, firstAdFilled), 0.05f);
        }
        const engine::Rect view = list->parent()->rectTransform()->worldRect();
        ASSERT_FALSE(entries.empty());
        if (first > 0) {
            EXPECT_GE(entries.front()->rectTransform()->worldRect().yMax(), view.yMax());
        }
        if (end < addons.size()) {
            EXPECT_LE(entries.back()->rectTransform()->worldRect().y, view.y);
        }
    }

    std::vector<TestAddon> addons;
    CatalogPagesFixture f;
    engine::SceneObject* list = nullptr;
    AddonListLoader* loader = nullptr;
    float authoredTop = 0;
};

// Rows are made only near what the list shows and recycled as it scrolls; the content keeps the
// height of the whole list, and an entry made on the way chooses its own add-on.
TEST(AddonListLoaderTest, ALongListMakesOnlyTheRowsNearTheViewportWhereAFullListPutsThem) {
    LongList l(1300);
    const float fullHeight = 2 * l.authoredTop + 1300 * kRoom - 30;
    EXPECT_FLOAT_EQ(l.list->rectTransform()->size().y, fullHeight);
    EXPECT_EQ(l.loader->firstMadeRow(), 0u);
    l.ExpectMadeRowsCoverTheViewport("at the top");
    for (float y : {1000.0f, 120000.0f, 121500.0f, fullHeight - 1500, 3000.0f}) {
        l.ScrollTo(y);
        l.ExpectMadeRowsCoverTheViewport("scrolled to " + std::to_string(y));
        EXPECT_FLOAT_EQ(l.list->rectTransform()->size().y, fullHeight);
    }
    l.ScrollTo(120000);
    const auto entries = l.Children("AddonEntry", true);
    engine::SceneObject* onScreen = entries[entries.size() / 2];
    const std::size_t row = l.loader->firstMadeRow() + entries.size() / 2;
    l.f.TapIn(*onScreen, "OpenAddonInfoButton");
    ASSERT_NE(CurrentAddonContainer::CurrentAddon(), nullptr);
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon()->Key, l.addons[row].key);
    EXPECT_EQ(l.f.h().log().Count("exception"), 0u) << l.f.h().log().Dump();
}

// An ad view exists while its slot is near the screen; a filled one that scrolls away is switched
// off (it draws nothing and holds no body) and comes back with its slot, and its room stays in the
// list meanwhile. Empty views far away are gone, so the pool fills the ones near the screen.
TEST(AddonListLoaderTest, AdViewsComeWithTheirSlotsAndAFilledOneWaitsSwitchedOffForItsSlot) {
    LongList l(1300);
    auto ads = l.Children("NativeAdView", false);
    ASSERT_FALSE(ads.empty());
    EXPECT_LE(ads.size(), (l.loader->madeRowEnd() + 2) / 3);
    auto* first = ads.front()->GetComponent<ads::native::NativeComponentsContainer>();
    first->SetFill(std::make_shared<platform::sim::NativeAd>("unit", platform::sim::NativeAdContent::Sample(1)));
    l.f.h().Frame();
    engine::Ref<engine::SceneObject> filled(*ads.front());
    EXPECT_TRUE(filled->activeSelf());
    EXPECT_NEAR(l.Children("AddonEntry", true)[1]->rectTransform()->worldRect().yMax(), l.EntryTop(1, true), 0.05f);

    l.ScrollTo(120000);
    l.ExpectMadeRowsCoverTheViewport("away from the filled ad", true);
    ASSERT_TRUE(filled) << "a filled view is kept for its slot";
    EXPECT_FALSE(filled->activeInHierarchy());
    for (auto* ad : l.Children("NativeAdView", false))
        if (ad != filled.get()) {
            EXPECT_FALSE(ad->GetComponent<ads::native::NativeComponentsContainer>()->nativeAd());
        }
    EXPECT_LE(l.Children("NativeAdView", false).size(), (l.loader->madeRowEnd() - l.loader->firstMadeRow()) / 3 + 2);

    l.ScrollTo(0);
    EXPECT_TRUE(filled->activeSelf());
    const auto& children = l.list->children();
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children[1].get(), filled.get()) << "back after the first entry";
    l.ExpectMadeRowsCoverTheViewport("back at the top", true);
    EXPECT_EQ(l.f.h().log().Count("exception"), 0u) << l.f.h().log().Dump();
}

// The list shows any sequence of add-ons (a search's result) with the ads after its 1st, 4th, ...
// entry; an index past the catalog is refused and the list keeps what it showed.
TEST(AddonListLoaderTest, ASequenceOfAddonsIsShownWithTheAdsAmongItsEntries) {
    CatalogPagesFixture f({.addons = Addons(8)});
    f.OpenAndSettle(Page::Addons);
    auto* list = f.Find("AddonsList");
    auto* loader = list->GetComponent<AddonListLoader>();
    const auto names = [&] {
        std::vector<std::string> shown;
        for (auto* n : f.All("AddonNameText")) shown.push_back(n->GetComponent<engine::ui::Text>()->text());
        return shown;
    };
    loader->ShowAddons({7, 2, 5, 0});
    f.h().Frame();
    EXPECT_EQ(ListShape(*list), "EAEEEA");
    EXPECT_EQ(names(), (std::vector<std::string>{"Zombies", "Tractor", "Helicopter", "Truck"}));
    EXPECT_THROW(loader->ShowAddons({1, 8}), engine::ArgumentError);
    f.h().Frame();
    EXPECT_EQ(loader->shownAddons(), (std::vector<std::size_t>{7, 2, 5, 0}));
    f.TapIn(*f.All("AddonEntry")[1], "OpenAddonInfoButton");
    ASSERT_NE(CurrentAddonContainer::CurrentAddon(), nullptr);
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon()->Key, "tractor");
    loader->ShowAddons({});
    f.h().Frame();
    EXPECT_EQ(ListShape(*list), "");
    loader->ShowAddons({0, 1, 2, 3, 4, 5, 6, 7});
    f.h().Frame();
    EXPECT_EQ(ListShape(*list), "EAEEEAEEEAE");
    EXPECT_EQ(names().front(), "Truck");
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
}  // namespace catalog
