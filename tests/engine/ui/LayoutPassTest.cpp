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

SceneObject& Box(SceneObject& parent, const std::string& name, Vec2 size) {
    auto& o = parent.AddChild(name);
    o.AddComponent<RectTransform>().sizeDelta = size;
    return o;
}

// Two fitted vertical lists of three texts each, side by side, and a plain box with children that
// no layout touches.
void Build(Scene& s) {
    auto& root = testing_support::CanvasRoot(s, "canvas");
    for (const char* list : {"left", "right"}) {
        auto& l = Box(root, list, {400, 0});
        auto& g = l.AddComponent<VerticalLayoutGroup>();
        g.childControlHeight = true;
        l.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        for (int i = 0; i < 3; ++i)
            Box(l, std::string(list) + std::to_string(i), {400, 10}).AddComponent<Text>().text = "line";
    }
    auto& plain = Box(root, "plain", {100, 100});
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
        {"a text", [](Scene& s) { s.Find("left1")->GetComponent<Text>()->text = "two\nlines"; }, 1 + 3},
        {"a font size", [](Scene& s) { s.Find("right0")->GetComponent<Text>()->fontSize = 80; }, 1 + 3},
        {"activity", [](Scene& s) { s.Find("left2")->SetActive(false); }, 1 + 2},
        {"a child's size",
         [](Scene& s) {
             s.Find("right2")->rectTransform()->sizeDelta = {300, 10};
         },
         1 + 3},
        {"the group's own width", [](Scene& s) { s.Find("left")->rectTransform()->sizeDelta.x = 500; }, 1 + 3},
        {"a new child",
         [](Scene& s) {
             Box(*s.Find("right"), "right3", {400, 10});
         },
         1 + 4},
        {"a box outside any group",
         [](Scene& s) {
             s.Find("cell7")->rectTransform()->sizeDelta = {5, 5};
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

TEST(LayoutPass, SkippingUnchangedGroupsGivesTheSameRectanglesAsAFullPass) {
    Harness h([](Scene& s, DiContainer&) { Build(s); });
    h.Frame();
    Scene& s = h.scene();
    s.Find("left1")->GetComponent<Text>()->text = "two\nlines";
    h.Frame();
    const float grown = s.Find("left")->rectTransform()->size().y;
    const float second = s.Find("left2")->rectTransform()->worldRect().y;
    // Forget what the pass saw: it lays everything out afresh and must land on the same places.
    for (const char* name : {"left", "right"}) s.Find(name)->rectTransform()->layoutFingerprint = 0;
    EXPECT_EQ(RebuildLayout(*s.Find("canvas")), 2u * (1 + 3));
    EXPECT_FLOAT_EQ(s.Find("left")->rectTransform()->size().y, grown);
    EXPECT_FLOAT_EQ(s.Find("left2")->rectTransform()->worldRect().y, second);
    EXPECT_GT(grown, s.Find("right")->rectTransform()->size().y);
}
