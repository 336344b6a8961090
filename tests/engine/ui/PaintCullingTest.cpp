// The UI painter leaves out what cannot show: objects off the screen or outside an enclosing mask
// give no draw command at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "support/Harness.h"
#include "support/UiBoxes.h"

using namespace engine;
using namespace engine::ui;
using testing_support::CanvasRoot;
using testing_support::Harness;
using testing_support::PlacedBox;

namespace {

std::size_t CountText(const render::DrawList& list, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(list.commands.begin(), list.commands.end(),
                                                  [&](const render::DrawCommand& c) { return c.text == text; }));
}

}  // namespace

TEST(PaintCulling, OnlyWhatCanShowBecomesACommand) {
    // Cells are searched, also past a cell switched off (it draws nothing and is left out of the run).
    for (const bool gap : {false, true}) {
        SCOPED_TRACE(gap ? "a cell switched off" : "every cell placed");
        // Screen 1080x1920, canvas units 1:1, origin bottom left. A 400x400 mask at (100, 100) holds a
        // list of 100 cells of 100 units each, scrolled so that cells 3..6 fall inside it.
        Harness h([gap](Scene& s, DiContainer&) {
            auto& root = CanvasRoot(s, "canvas");
            auto& view = PlacedBox(root, "view", {100, 100, 400, 400});
            view.AddComponent<Mask>();
            view.AddComponent<Image>();
            auto& content = PlacedBox(view, "content", {0, 0, 400, 10000});
            auto& rt = *content.rectTransform();
            rt.SetAnchors({0, 1}, {0, 1});
            rt.SetPivot({0, 1});
            rt.SetAnchoredPosition({0, 300});  // the content's top 300 units above the view's top
            content.AddComponent<VerticalLayoutGroup>();
            for (int i = 0; i < 100; ++i) {
                auto& cell = PlacedBox(content, "cell" + std::to_string(i), {0, 0, 400, 100});
                cell.AddComponent<Image>();
                PlacedBox(cell, "label", {0, 0, 400, 100}).AddComponent<Text>().SetText("cell " + std::to_string(i));
                if (gap && i == 50) cell.SetActive(false);
            }
            PlacedBox(root, "offscreen", {2000, 100, 100, 100}).AddComponent<Text>().SetText("offscreen");
            PlacedBox(root, "partly", {1000, 100, 200, 100}).AddComponent<Text>().SetText("partly");
            PlacedBox(root, "outsideMaskUnmasked", {600, 100, 100, 100}).AddComponent<Text>().SetText("beside");
        });
        h.Frame();
        const render::DrawList list = h.loop().Paint();
        EXPECT_EQ(CountText(list, "offscreen"), 0u);
        EXPECT_EQ(CountText(list, "partly"), 1u);
        EXPECT_EQ(CountText(list, "beside"), 1u);
        for (int i = 0; i < 100; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(CountText(list, "cell " + std::to_string(i)), (i >= 3 && i <= 6) ? 1u : 0u);
        }
        // The view's own image, four cells and their four labels, and the two texts on screen.
        EXPECT_EQ(list.commands.size(), 1u + 4 + 4 + 2);
    }
}
