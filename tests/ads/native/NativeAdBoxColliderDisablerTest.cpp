// The companions of native ad elements in a headless scene with real physics: UI objects sliding
// over an element switch its click area off and on.
#include <gtest/gtest.h>

#include "ads/native/BoxColliderSizeFitterToTransformSize.h"
#include "ads/native/NativeAdBoxColliderDisabler.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "support/Harness.h"

namespace {

using namespace engine;
using namespace engine::physics;

constexpr int kDisablerLayer = 8;
// A layer is tested by its bit: layer 8 gives 1 << 8 = 256, while layer 3 would be 8 and falls
// outside.
constexpr std::uint32_t kMask = 1u << kDisablerLayer;

// Adds a child with a rectangle of the given place and size. The rectangle comes first, so
// components added later by the caller find it there.
SceneObject& Rect(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    auto& o = parent.AddChild(name);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return o;
}

// A pop-up disables only when its layer is in the mask and its canvas order is not below the ad's
// 10: orders 10 and 20 do, 5 does not.
struct Case {
    const char* name;
    int popUpLayer;
    int popUpCanvasOrder;  // the ad's canvas has order 10
    bool disables;
};

struct World {
    explicit World(const Case& c)
        : h([&](Scene& s, DiContainer&) {
              auto& adCanvas = s.CreateRoot("AdCanvas");
              adCanvas.AddComponent<RectTransform>().SetSizeDelta({1000, 1000});
              adCanvas.AddComponent<ui::Canvas>().sortingOrder = 10;
              auto& e = Rect(adCanvas, "NativeAdHeadline", {0, 0}, {200, 100});
              element = &e.AddComponent<BoxCollider>();
              e.AddComponent<ads::native::BoxColliderSizeFitterToTransformSize>();
              // The companion is a sibling with the same rectangle as the element, not a child of
              // it, and is told which collider to switch.
              auto& companion = Rect(adCanvas, "NativeAdHeadline BoxColliderDisabler", {0, 0}, {200, 100});
              disabler = &companion.AddComponent<ads::native::NativeAdBoxColliderDisabler>(kMask);
              disabler->DependentCollider = element;

              auto& popUpCanvas = s.CreateRoot("PopUpCanvas");
              popUpCanvas.AddComponent<RectTransform>().SetSizeDelta({1000, 1000});
              popUpCanvas.AddComponent<ui::Canvas>().sortingOrder = c.popUpCanvasOrder;
              for (auto* name : {"PopUpA", "PopUpB"}) {
                  // Parked clear of the element: a width of 100 around x = 400 covers 350 to 450,
                  // while the element covers -100 to 100.
                  auto& p = Rect(popUpCanvas, name, {400, 0}, {100, 100});
                  p.layer = c.popUpLayer;
                  // Sized by hand, because the pop-ups have no fitter.
                  p.AddComponent<BoxCollider>().size = {100, 100, 1};
                  popUps.push_back(&p);
              }
          }) {}

    void Slide(int popUp, Vec2 to) {
        popUps[static_cast<std::size_t>(popUp)]->GetComponent<RectTransform>()->SetAnchoredPosition(to);
        // Frames must run after the move before the overlap can be noticed.
        h.Frames(2);
    }

    BoxCollider* element = nullptr;
    ads::native::NativeAdBoxColliderDisabler* disabler = nullptr;
    std::vector<SceneObject*> popUps;
    // Must stay the last member. Its constructor runs the scene lambda, which fills the members
    // above; declared earlier, their own initializers would run afterwards and wipe the pointers
    // and the list.
    testing_support::Harness h;
};

TEST(NativeAdBoxColliderDisablerTest, PopUpsOverAnElementSwitchItsClickAreaOffUntilTheLastLeaves) {
    for (const Case& c :
         {Case{"same canvas order, disabler layer", kDisablerLayer, 10, true},
          Case{"higher canvas, disabler layer", kDisablerLayer, 20, true},
          Case{"lower canvas", kDisablerLayer, 5, false}, Case{"layer outside the mask", 3, 10, false}}) {
        SCOPED_TRACE(c.name);
        World w(c);
        w.h.Frames(2);
        EXPECT_EQ(w.element->size.x, 200) << "the fitter sizes the element's collider to its rectangle";
        EXPECT_EQ(w.element->size.y, 100);
        EXPECT_TRUE(w.element->enabled());
        EXPECT_EQ(w.disabler->CountOfDisablers(), 0);

        // At x = 50 the pop-up covers 0 to 100, which is inside the element.
        w.Slide(0, {50, 0});
        EXPECT_EQ(w.element->enabled(), !c.disables);
        w.Slide(1, {-50, 0});
        // Overlaps are counted, not just flagged. That is why the first pop-up may leave below
        // while the click area stays off.
        EXPECT_EQ(w.disabler->CountOfDisablers(), c.disables ? 2 : 0);
        w.Slide(0, {400, 0});
        EXPECT_EQ(w.element->enabled(), !c.disables) << "one pop-up still covers the element";
        // Leaves on the other side, covering -450 to -350. The count drops to 0 and the collider
        // comes back on.
        w.Slide(1, {-400, 0});
        EXPECT_TRUE(w.element->enabled());
        EXPECT_EQ(w.disabler->CountOfDisablers(), 0);
    }
}

}  // namespace
