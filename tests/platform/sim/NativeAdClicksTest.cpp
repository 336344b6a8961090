// Taps on the simulated first network's native ads, through the real event system and a headless
// scene: a press on an enabled click area is the network's (counted, the advertiser's page opens,
// the UI below gets no click); any other press is the UI's.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "platform/sim/NativeAd.h"
#include "support/SimWorld.h"
#include "support/UiBoxes.h"

namespace {

using namespace engine;
using namespace engine::physics;
using platform::sim::NativeAd;
using platform::sim::NativeAdContent;

// A rectangle centred at `centre` (canvas units, origin bottom left; 1:1 with screen pixels here).
SceneObject& Centred(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    auto& o = parent.AddChild(name);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetAnchoredPosition(centre);
    rt.SetSizeDelta(size);
    return o;
}

// An ad card that is also a button of the app, under a mask (the list's viewport), with the ad's
// call to action registered on it.
struct AdWorld {
    AdWorld()
        : w(testing_support::QuietSettings(), 1, [this](Scene& s, DiContainer&) {
              auto& canvas = testing_support::CanvasRoot(s, "AppCanvas");
              canvas.GetComponent<RectTransform>()->SetSizeDelta({1080, 1920});
              auto& viewport = Centred(canvas, "Viewport", {540, 1200}, {1080, 800});
              viewport.AddComponent<ui::Image>();
              viewport.AddComponent<ui::Mask>();
              auto& card = Centred(viewport, "Card", {540, 400}, {1000, 220});
              card.AddComponent<ui::Image>();
              card.AddComponent<ui::Button>().AddClickHandler([this] { ++uiClicks; });
              element = &Centred(card, "NativeAdCallToAction", {800, 110}, {280, 110});
              element->AddComponent<ui::Image>();
              collider = &element->AddComponent<BoxCollider>();
              collider->size = {280, 110, 1};
          }) {
        w.h.Frame();
        ad = std::make_shared<NativeAd>("unit", NativeAdContent::Sample(1), &w.sim.first().nativeClicks());
        ad->RegisterCallToActionGameObject(*element);
    }

    int networkClicks() { return w.sim.first().nativeClicks().clickCount(); }
    Vec2 OnElement() { return w.h.ScreenCenterOf(*element); }

    // Before the world, whose scene sets them while it is built.
    SceneObject* element = nullptr;
    BoxCollider* collider = nullptr;
    int uiClicks = 0;
    testing_support::SimWorld w;
    std::shared_ptr<NativeAd> ad;
};

TEST(NativeAdClicksTest, APressOnAnEnabledClickAreaIsTheNetworksAndEveryOtherPressIsTheUis) {
    struct Case {
        const char* name;
        std::function<void(AdWorld&)> before;  // how the press is made ready
        bool byNetwork;
        int uiClicks;
    };
    const Case cases[] = {
        {"the collider is on", [](AdWorld&) {}, true, 0},
        {"a pop-up switched the collider off", [](AdWorld& a) { a.collider->SetEnabled(false); }, false, 1},
        {"the element is inactive", [](AdWorld& a) { a.element->SetActive(false); }, false, 1},
        {"the ad is gone", [](AdWorld& a) { a.ad.reset(); }, false, 1},
        {"the advertiser's page is up",
         [](AdWorld& a) {
             a.w.sim.presenter().ShowAdvertiserPage({"Studio", "Headline"});
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld a;
        c.before(a);
        a.w.h.Frame();
        a.w.h.TapAt(a.OnElement());
        EXPECT_EQ(a.networkClicks(), c.byNetwork ? 1 : 0);
        EXPECT_EQ(a.uiClicks, c.uiClicks);
    }
}

TEST(NativeAdClicksTest, TheNetworkCountsTheClickAndOpensTheAdvertisersPageUntilItIsClosed) {
    AdWorld a;
    a.w.h.TapAt(a.OnElement());
    ASSERT_EQ(a.networkClicks(), 1);
    EXPECT_EQ(a.w.sim.first().nativeClicks().lastClick()->asset, "callToAction");
    EXPECT_TRUE(a.w.sim.presenter().advertiserPageShown());
    EXPECT_TRUE(a.w.Shown("AdvertiserPageTitle"));
    a.w.h.TapAt(a.OnElement());
    EXPECT_EQ(a.networkClicks(), 1) << "the page covers the ad";
    a.w.h.loop().input().QueueKeyDown(Key::Back);
    a.w.Frames(2);
    EXPECT_FALSE(a.w.sim.presenter().advertiserPageShown()) << "the back key closes the page";
    a.w.h.TapAt(a.OnElement());
    EXPECT_EQ(a.networkClicks(), 2);
    ASSERT_TRUE(a.w.h.Tap("AdvertiserPageCloseButton"));
    a.w.Frames(1);
    EXPECT_FALSE(a.w.sim.presenter().advertiserPageShown());
    EXPECT_EQ(a.uiClicks, 0);
}

TEST(NativeAdClicksTest, ASwipeThatStartsOnAnAdIsNoClickAndWhatTheMaskHidesTakesNoTaps) {
    AdWorld a;
    const Vec2 on = a.OnElement();
    a.w.h.Drag(on, {on.x, on.y - 200}, 5);
    EXPECT_EQ(a.networkClicks(), 0);
    // Moved below the viewport: the click area is still there, but hidden.
    a.element->GetComponent<RectTransform>()->SetAnchoredPosition({800, -400});
    a.w.Frames(1);
    a.w.h.TapAt(a.OnElement());
    EXPECT_EQ(a.networkClicks(), 0);
    EXPECT_EQ(a.uiClicks, 0);
}

}  // namespace
