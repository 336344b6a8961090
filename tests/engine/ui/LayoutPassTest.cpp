// The layout pass lays out again only what changed; these count the rectangles it sizes or places.
#include <gtest/gtest.h>

#include <functional>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"
#include "support/UiBoxes.h"

using namespace engine;
using namespace engine::ui;
using testing_support::Harness;

namespace {

// Gives the child a RectTransform of the given size but no layout group; callers add to the
// returned object what their case needs.
SceneObject& Box(SceneObject& parent, const std::string& name, Vec2 size) {
    auto& o = parent.AddChild(name);
    o.AddComponent<RectTransform>().SetSizeDelta(size);
    return o;
}

// Two fitted vertical lists of three texts each, side by side; a group holding a row of two texts
// that sizes by their height; a fitted list of rows of two texts, the first row hidden; and a plain
// box with children that no layout touches.
void Build(Scene& s) {
    auto& root = testing_support::CanvasRoot(s, "canvas");
    for (const char* list : {"left", "right"}) {
        auto& l = Box(root, list, {400, 0});
        auto& g = l.AddComponent<VerticalLayoutGroup>();
        // The group takes the heights of its texts from their preferred heights, and the fitter
        // below then sets the list's height from the result. A longer text therefore changes its
        // siblings' positions and the list's size.
        g.SetChildControlHeight(true);
        l.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
        for (int i = 0; i < 3; ++i)
            Box(l, std::string(list) + std::to_string(i), {400, 10}).AddComponent<Text>().SetText("line");
    }
    auto& outer = Box(root, "outer", {400, 400});
    outer.AddComponent<VerticalLayoutGroup>().SetChildControlHeight(true);
    auto& inner = Box(outer, "inner", {400, 10});
    // This row is itself a child of the outer group, so a change to its texts has to travel up:
    // the outer group sets the height of the row, and the row places its texts.
    inner.AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < 2; ++i) Box(inner, "inner" + std::to_string(i), {200, 10}).AddComponent<Text>().SetText("cell");
    auto& rows = Box(root, "rows", {400, 0});
    rows.AddComponent<VerticalLayoutGroup>().SetChildControlHeight(true);
    rows.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) {
        auto& row = Box(rows, "row" + std::to_string(i), {400, 10});
        row.AddComponent<HorizontalLayoutGroup>();
        for (int j = 0; j < 2; ++j) Box(row, "cell", {200, 10}).AddComponent<Text>().SetText("cell");
        // Hides row0 and leaves the other three active, so that a case can show it later and push
        // them down.
        row.SetActive(i != 0);
    }
    auto& plain = Box(root, "plain", {100, 100});
    // Fifty rectangles under no layout group: a pass that counted whatever it walked past would
    // give itself away by a large number.
    for (int i = 0; i < 50; ++i) Box(plain, "cell" + std::to_string(i), {10, 10});
}

}  // namespace

TEST(LayoutPass, RelaysOutOnlyTheGroupWhoseInputsChanged) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::size_t expected;  // the fitted list itself, plus each of its active children
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, 0},
        {"a text", [](Scene& s) { s.Find("left1")->GetComponent<Text>()->SetText("two\nlines"); }, 1 + 3},
        {"a font size", [](Scene& s) { s.Find("right0")->GetComponent<Text>()->SetFontSize(80); }, 1 + 3},
        {"activity", [](Scene& s) { s.Find("left2")->SetActive(false); }, 1 + 2},
        {"a child's size",
         [](Scene& s) {
             s.Find("right2")->rectTransform()->SetSizeDelta({300, 10});
         },
         1 + 3},
        {"the group's own width",
         [](Scene& s) {
             s.Find("left")->rectTransform()->SetSizeDelta({500, 0});
         },
         1 + 3},
        {"a new child",
         [](Scene& s) {
             Box(*s.Find("right"), "right3", {400, 10});
         },
         1 + 4},
        {"a text in a nested group's row",
         [](Scene& s) { s.Find("inner0")->GetComponent<Text>()->SetText("two\nlines"); },
         1 + 2},  // the outer group places the row, the row places its two texts
        {"the list's position (scrolling it)",
         [](Scene& s) {
             s.Find("left")->rectTransform()->SetAnchoredPosition({0, 250});
         },
         0},
        // The rows below move and the list grows, but a row's own layout reads only its size.
        {"a hidden row shown at the top of a fitted list", [](Scene& s) { s.Find("row0")->SetActive(true); },
         1 + 4 + 2},
        {"the same text again", [](Scene& s) { s.Find("left1")->GetComponent<Text>()->SetText("line"); }, 0},
        // Alike in everything the group reads, but in other places: the group places them again.
        {"a child moved before its alike siblings", [](Scene& s) { s.Find("right2")->SetSiblingIndex(0); }, 1 + 3},
        {"a box outside any group",
         [](Scene& s) {
             s.Find("cell7")->rectTransform()->SetSizeDelta({5, 5});
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h([](Scene& s, DiContainer&) { Build(s); });
        h.Frame();
        SceneObject& root = *h.scene().Find("canvas");
        EXPECT_EQ(RebuildLayout(root), 0u) << "a second pass over an unchanged tree";
        c.change(h.scene());
        EXPECT_EQ(RebuildLayout(root), c.expected);
        EXPECT_EQ(RebuildLayout(root), 0u) << "the pass left what it compares with next time";
    }
}

TEST(LayoutPass, AChangeWhileInactiveWaitsForActivation) {
    Harness h([](Scene& s, DiContainer&) { Build(s); });
    h.Frame();
    Scene& s = h.scene();
    SceneObject& root = *s.Find("canvas");
    // The list's parent is the canvas, which has no layout group here, so hiding the list leaves
    // nobody to lay out again.
    s.Find("right")->SetActive(false);
    EXPECT_EQ(RebuildLayout(root), 0u);
    // Two different inputs change while the list is hidden. The pass must not record them as seen,
    // or they would be lost when the list comes back.
    s.Find("right0")->GetComponent<Text>()->SetText("two\nlines");
    s.Find("right1")->rectTransform()->SetSizeDelta({300, 10});
    EXPECT_EQ(RebuildLayout(root), 0u) << "nothing inactive is laid out";
    s.Find("right")->SetActive(true);
    // The list and its three texts are laid out once, although two of the texts changed.
    EXPECT_EQ(RebuildLayout(root), 1u + 3);
    EXPECT_EQ(RebuildLayout(root), 0u);
}

TEST(LayoutPass, ChangingStepByStepGivesTheSameRectanglesAsBuildingChanged) {
    // One change for each kind of structure: a text in a fitted list, a text in a nested row, and
    // a child that drops out of its list.
    const auto change = [](Scene& s) {
        s.Find("left1")->GetComponent<Text>()->SetText("two\nlines");
        s.Find("inner1")->GetComponent<Text>()->SetText("three\nlines\nhere");
        s.Find("right2")->SetActive(false);
    };
    Harness stepwise([](Scene& s, DiContainer&) { Build(s); });
    stepwise.Frame();
    change(stepwise.scene());
    // This second frame lays out only what the change touched, on top of the results of the first.
    stepwise.Frame();
    Harness fresh([&](Scene& s, DiContainer&) {
        // Here the change is made before the first frame, so the scene is laid out in full from
        // its changed state and serves as the reference.
        Build(s);
        change(s);
    });
    fresh.Frame();
    // Unchanged neighbours are included because they can move too: left2 shifts when left1 grows
    // to two lines. The hidden right2 is left out.
    for (const char* name : {"left", "left1", "left2", "right", "right1", "outer", "inner", "inner0", "inner1"}) {
        SCOPED_TRACE(name);
        const Rect a = stepwise.scene().Find(name)->rectTransform()->worldRect();
        const Rect b = fresh.scene().Find(name)->rectTransform()->worldRect();
        EXPECT_FLOAT_EQ(a.x, b.x);
        EXPECT_FLOAT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(a.width, b.width);
        EXPECT_FLOAT_EQ(a.height, b.height);
    }
    // Guards against two scenes that agree because the change had no effect: left gained a line
    // and right lost a text, so left must be taller by more than 1.
    EXPECT_GT(stepwise.scene().Find("left")->rectTransform()->size().y,
              stepwise.scene().Find("right")->rectTransform()->size().y + 1);
}
