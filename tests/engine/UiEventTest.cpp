#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "support/Harness.h"
#include "support/UiBoxes.h"

using namespace engine;
using namespace engine::ui;
using testing_support::CanvasRoot;
using testing_support::Harness;

namespace {

// The Image is what makes the box something a press can land on, so a box made here also covers
// whatever lies beneath it.
SceneObject& Box(SceneObject& parent, const std::string& name, Rect r) {
    auto& o = testing_support::PlacedBox(parent, name, r);
    o.AddComponent<Image>();
    return o;
}

// The handler copies the name but keeps a reference to the vector, so the vector has to outlive
// the scene. The tests declare it before their Harness for that reason.
Button& Clickable(SceneObject& o, std::vector<std::string>& clicks) {
    auto& b = o.AddComponent<Button>();
    b.AddClickHandler([&clicks, name = o.name()] { clicks.push_back(name); });
    return b;
}

}  // namespace

TEST(EventSystem, TopMostHitWinsAcrossSiblingsAndCanvases) {
    std::vector<std::string> clicks;
    Harness h([&](Scene& s, DiContainer&) {
        auto& high = CanvasRoot(s, "high", 5);  // the first root: root order alone does not decide
        auto& low = CanvasRoot(s, "low", 0);
        Clickable(Box(low, "under", {0, 0, 500, 500}), clicks);
        Clickable(Box(low, "over", {0, 0, 500, 500}), clicks);  // later sibling: drawn above
        Clickable(Box(high, "popup", {600, 0, 400, 400}), clicks);
        Clickable(Box(low, "beside", {600, 0, 400, 400}), clicks);
    });
    h.Frame();
    // "under" has the same rectangle as "over", so the tap also shows that a covered sibling is
    // not clicked along with the one above it.
    EXPECT_TRUE(h.Tap("over"));
    // Screen is 1080x1920 px with canvas units 1:1; (700, 1900) px is inside both right boxes.
    h.TapAt({700, 1900});
    // The second tap is at canvas y 20, inside both "popup" and "beside". The canvas with order 5
    // wins although it was created first, and one press yields one click.
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "popup"}));
}

TEST(EventSystem, CanvasGroupsBlockAndSwitchOffControls) {
    std::vector<std::string> clicks;
    Harness h([&](Scene& s, DiContainer&) {
        auto& c = CanvasRoot(s, "c", 0);
        Clickable(Box(c, "back", {0, 0, 500, 500}), clicks);
        auto& front = Box(c, "front", {0, 0, 500, 500});
        Clickable(front, clicks);
        front.AddComponent<CanvasGroup>();
    });
    h.Frame();
    auto* group = h.scene().Find("front")->GetComponent<CanvasGroup>();
    group->blocksRaycasts = false;  // the press goes through to what lies below
    // Screen y 1800 is canvas y 120, inside both boxes.
    h.TapAt({100, 1800});
    group->blocksRaycasts = true;
    group->interactable = false;  // hit, but the button does not react
    h.TapAt({100, 1800});
    // One entry for two taps: the second is absorbed by the front box. Switching off interactable
    // stops its button but does not let the press fall through to "back", which is how it differs
    // from blocksRaycasts.
    EXPECT_EQ(clicks, (std::vector<std::string>{"back"}));
}

// A press by name goes to the top-most object of that name that a finger could press at its
// centre. Each case's objects are named "Target" inside holders named after the outcome.
TEST(EventSystem, FindsTheTopMostObjectOfANameThatAPressWouldReach) {
    // Since the objects searched for share one name, the holder's name is the only way to tell
    // which of them was found.
    const struct {
        const char* name;
        std::function<void(SceneObject& canvas)> build;
        const char* expected;  // the holder of the object found, or null for none
    } cases[] = {
        {"the top-most of two",
         [](SceneObject& c) {
             Box(Box(c, "lower", {0, 0, 200, 200}), "Target", {0, 0, 100, 100});
             Box(Box(c, "upper", {300, 0, 200, 200}), "Target", {0, 0, 100, 100});
         },
         "upper"},
        {"the top-most is below the screen",
         [](SceneObject& c) {
             Box(Box(c, "shown", {0, 0, 200, 200}), "Target", {0, 0, 100, 100});
             // The target spans y -600 to -500, wholly under the screen's bottom edge. Being later
             // in order it would win if it could be pressed, so the search has to pass it over and
             // go on to the next.
             Box(Box(c, "below", {0, -600, 200, 200}), "Target", {0, 0, 100, 100});
         },
         "shown"},
        {"covered by a later sibling",
         [](SceneObject& c) {
             Box(Box(c, "covered", {0, 0, 200, 200}), "Target", {0, 0, 100, 100});
             // The cover reaches over the target's centre at (50, 50), and no second target exists
             // to fall back on.
             Box(c, "cover", {0, 0, 500, 500});
         },
         nullptr},
        {"clipped by its mask",
         [](SceneObject& c) {
             auto& view = Box(c, "view", {0, 0, 500, 500});
             view.AddComponent<Mask>();
             // The target's y range of 700 to 800 is on the screen but above the mask's 0 to 500,
             // so clipping alone puts it out of reach.
             Box(Box(view, "clipped", {0, 700, 200, 200}), "Target", {0, 0, 100, 100});
         },
         nullptr},
        {"hit through a part of it",
         [](SceneObject& c) {
             auto& holder = Box(c, "parted", {0, 0, 200, 200});
             // The label fills its parent and takes the hit at the centre. A hit on a descendant
             // counts for the named object, as with a caption on a button.
             Box(Box(holder, "Target", {0, 0, 100, 100}), "label", {0, 0, 100, 100});
         },
         "parted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case keeps one case's targets out of the next case's search.
        Harness h([&](Scene& s, DiContainer&) { c.build(CanvasRoot(s, "c", 0)); });
        h.Frame();
        SceneObject* found = FindReachableByName(h.scene(), "Target", h.loop().screenSize());
        if (!c.expected) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->parent()->name(), c.expected);
        }
    }
}

TEST(EventSystem, ATapOnALongMaskedListReachesTheCellUnderThePointerOnly) {
    // Screen 1080x1920 px, canvas units 1:1, origin bottom left. A 400x400 mask at (100, 100) holds a
    // list of 1,000 cells of 100 units; a clickable backdrop lies under everything.
    for (const bool gap : {false, true}) {
        SCOPED_TRACE(gap ? "cell 50 switched off and left out of the search" : "every cell placed");
        std::vector<std::string> clicks;
        Harness h([&](Scene& s, DiContainer&) {
            auto& root = CanvasRoot(s, "canvas");
            Clickable(Box(root, "back", {0, 0, 1080, 1920}), clicks);
            auto& view = Box(root, "view", {100, 100, 400, 400});
            view.AddComponent<Mask>();
            auto& content = testing_support::PlacedBox(view, "content", {0, 0, 400, 100000});
            // With anchor and pivot both at the top left, a positive anchored y lifts the list by
            // that much. The mask's top is at y 500, so an offset of 300 puts the content's top at
            // 800.
            content.rectTransform()->SetAnchors({0, 1}, {0, 1});
            content.rectTransform()->SetPivot({0, 1});
            // The group stacks the cells, so the position passed to Box for each does not matter:
            // place n covers 100n to 100n + 100 below the content's top.
            content.AddComponent<VerticalLayoutGroup>();
            for (int i = 0; i < 1000; ++i) {
                auto& cell = Box(content, "cell" + std::to_string(i), {0, 0, 400, 100});
                Clickable(cell, clicks);
                // An inactive cell takes no place in the stack, so the cells after it move up by
                // one.
                if (gap && i == 50) cell.SetActive(false);
            }
        });
        h.Frame();
        // Turns a place in the stack into the name of the cell shown there. With the gap, place 49
        // is still cell49, but place 50 is cell51 and place 998 is cell999, the last one.
        const auto cellAt = [gap](int place) { return "cell" + std::to_string(place + (gap && place >= 50 ? 1 : 0)); };
        struct Tap {
            float contentTop;  // how far the content is scrolled
            Vec2 canvas;
            std::string expected;
        };
        // The place under the pointer is the content's top less the pointer's y, divided by 100
        // and rounded down. For offset 5000 and y 350 that is (5500 - 350) / 100 = 51.5, so place
        // 51; at y 499 it is 50.01, so place 50.
        const Tap taps[] = {
            {300, {200, 350}, cellAt(4)},      // content top at y 800: place 4 spans 300..400
            {300, {200, 550}, "back"},         // place 2 would be there, but outside the mask
            {300, {600, 350}, "back"},         // beside the mask
            {5000, {200, 350}, cellAt(51)},    // scrolled far down: content top at y 5500
            {5000, {200, 499}, cellAt(50)},    // the mask's top row
            {99650, {200, 300}, cellAt(998)},  // content top at y 100150: the last cell with a gap
        };
        for (const Tap& t : taps) {
            h.scene().Find("content")->rectTransform()->SetAnchoredPosition({0, t.contentTop});
            // The frame lets the moved content take effect before the press is aimed at it.
            h.Frame();
            clicks.clear();
            h.TapAt({t.canvas.x, 1920 - t.canvas.y});
            // Comparing the whole vector also shows that the backdrop or a neighbouring cell did
            // not get the same press.
            EXPECT_EQ(clicks, std::vector<std::string>{t.expected}) << t.contentTop << " " << t.canvas.y;
        }
    }
}

// As on a desktop: the button under the mouse looks hovered, the one held down pressed while the
// pointer stays on it, and the painter tints its picture for either.
TEST(EventSystem, TheButtonUnderThePointerLooksHoveredAndTheOneHeldDownPressed) {
    std::vector<std::string> clicks;
    Harness h([&](Scene& s, DiContainer&) {
        auto& c = CanvasRoot(s, "c", 0);
        for (auto [name, rect] : {std::pair{"a", Rect{0, 0, 500, 500}}, std::pair{"b", Rect{600, 0, 400, 400}}}) {
            auto& box = Box(c, name, rect);
            box.GetComponent<Image>()->color = {0.5f, 0.5f, 0.5f, 1};
            Clickable(box, clicks);
        }
    });
    h.Frame();
    const auto look = [&](const char* name) { return h.scene().Find(name)->GetComponent<Button>()->look(); };
    const auto event = [&](PointerEvent::Kind kind, Vec2 at) {
        h.loop().input().QueuePointer({kind, at});
        h.Frame();
    };
    using Kind = PointerEvent::Kind;
    const Vec2 onA{100, 1800}, onB{700, 1800};
    event(Kind::Move, onA);
    EXPECT_EQ(look("a"), Button::Look::Hovered);
    EXPECT_EQ(look("b"), Button::Look::Normal);
    event(Kind::Move, onB);
    EXPECT_EQ(look("a"), Button::Look::Normal);
    EXPECT_EQ(look("b"), Button::Look::Hovered);
    const auto colours = [&] {
        std::vector<float> reds;
        for (const auto& command : h.loop().Paint().commands) reds.push_back(command.color.r);
        return reds;
    };
    EXPECT_EQ(colours(), (std::vector<float>{0.5f, 0.5f + 0.5f * Button::kHoverTint}));
    event(Kind::Down, onB);
    EXPECT_EQ(look("b"), Button::Look::Pressed);
    EXPECT_EQ(colours(), (std::vector<float>{0.5f, 0.5f * Button::kPressedTint}));
    event(Kind::Move, onA);
    EXPECT_EQ(look("a"), Button::Look::Normal) << "held down elsewhere: nothing else looks pressed";
    EXPECT_EQ(look("b"), Button::Look::Normal) << "off the button, its press would not click";
    event(Kind::Move, onB);
    EXPECT_EQ(look("b"), Button::Look::Pressed);
    event(Kind::Up, onB);
    EXPECT_EQ(look("b"), Button::Look::Hovered);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

TEST(EventSystem, DragMovesScrollContentAndReportsItsEndWithoutAClick) {
    std::vector<std::string> clicks;
    std::vector<float> ends;
    Harness h([&](Scene& s, DiContainer&) {
        auto& c = CanvasRoot(s, "c", 0);
        auto& view = Box(c, "view", {0, 0, 1000, 500});
        auto& scroll = view.AddComponent<ScrollRect>();
        scroll.vertical = false;
        auto& content = Box(view, "content", {0, 0, 3000, 500});
        // Pinned at the top left, the content's anchored x is simply how far it has scrolled: 0 at
        // the start and 1000 - 3000 = -2000 when its right edge meets the view's.
        content.rectTransform()->SetAnchors({0, 1}, {0, 1});
        content.rectTransform()->SetPivot({0, 1});
        content.rectTransform()->SetAnchoredPosition({0, 0});
        Clickable(content, clicks);
        scroll.content = content.rectTransform();
        scroll.AddEndDragHandler([&](const PointerEventData& e) { ends.push_back(e.position.x); });
    });
    h.Frame();
    // Screen y 1700 is canvas y 220, inside the view. The pointer goes 500 to the left and the
    // content follows one to one.
    h.Drag({900, 1700}, {400, 1700}, 5);
    auto* content = h.scene().Find("content")->rectTransform();
    EXPECT_NEAR(content->anchoredPosition().x, -500, 0.5);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 400, 0.5);
    // The content carries a button and the pointer is released over it, yet a press that became a
    // drag must not count as a click.
    EXPECT_TRUE(clicks.empty());
    // From -500, a further 5900 to the left would give -6400 without the limit.
    h.Drag({900, 1700}, {-5000, 1700}, 3);  // clamped at the content's end
    EXPECT_NEAR(content->anchoredPosition().x, -2000, 0.5);
}

TEST(Layout, VerticalGroupStacksChildrenFromTheTop) {
    Harness h([&](Scene& s, DiContainer&) {
        auto& c = CanvasRoot(s, "c", 0);
        auto& list = Box(c, "list", {0, 0, 400, 1000});
        auto& g = list.AddComponent<VerticalLayoutGroup>();
        // The expected sizes below show the order as left, right, top, bottom: 10 on each side
        // narrows the children and 20 is kept above the first.
        g.SetPadding({10, 10, 20, 0});
        g.SetSpacing(5);
        // Controlling and expanding the width together replace the children's own 50 with the room
        // inside the padding, 400 - 10 - 10 = 380. Heights are not controlled and stay at 100 and
        // 60.
        g.SetChildControlWidth(true);
        g.SetChildForceExpandWidth(true);
        Box(list, "a", {0, 0, 50, 100});
        Box(list, "b", {0, 0, 50, 60}).SetActive(true);
        // The fitter replaces the list's height of 1000 with what its content needs: 20 + 100 + 5
        // + 60 = 185.
        list.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    });
    h.Frame();
    auto* list = h.scene().Find("list")->rectTransform();
    auto* a = h.scene().Find("a")->rectTransform();
    auto* b = h.scene().Find("b")->rectTransform();
    EXPECT_FLOAT_EQ(list->size().y, 20 + 100 + 5 + 60);
    EXPECT_FLOAT_EQ(a->worldRect().width, 380);
    // Edges are compared with one another rather than with fixed numbers, because the fitter
    // changes the list's height and with it where its top lies. yMax is the top edge.
    EXPECT_FLOAT_EQ(a->worldRect().yMax(), list->worldRect().yMax() - 20);
    EXPECT_FLOAT_EQ(b->worldRect().yMax(), a->worldRect().y - 5);
}
