/*
 * Checks small layout helpers against numbers worked out by hand. The two layout tests build a
 * tiny canvas in a harness, run a frame or call the helper directly, and read the resulting
 * rectangles back from the scene; the sprite test needs no scene. Each test builds its own
 * objects, so nothing carries over to the next.
 */
#include <gtest/gtest.h>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "shell/RectTransformExtensions.h"
#include "shell/SafeZoneFitter.h"
#include "shell/Texture2DConverterToSprite.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;
namespace rte = shell::RectTransformExtensions;

TEST(SafeZoneFitter, AnchorsFollowTheSafeAreaOnce) {
    struct Case {
        ScreenInfo screen;
        Vec2 min, max;
    };
    // A safe area 180 high starting at y 10 on a screen 200 high gives anchors 10 / 200 = 0.05 and
    // (10 + 180) / 200 = 0.95; an area as large as the screen gives 0 and 1.
    const Case cases[] = {
        {{100, 200, 0, 10, 100, 180}, {0, 0.05f}, {1, 0.95f}},
        {{100, 200, 0, 0, 100, 200}, {0, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        Harness h;
        h.loop().SetScreen(c.screen);
        h.loop().RegisterScene("s", [](Scene& s, DiContainer&) {
            auto& root = s.CreateRoot("Canvas");
            root.AddComponent<RectTransform>();
            root.AddComponent<ui::Canvas>();
            auto& safe = root.AddChild("Safe");
            safe.AddComponent<RectTransform>().Stretch();
            safe.AddComponent<shell::SafeZoneFitter>();
        });
        h.loop().LoadScene("s");
        h.Frame();
        auto* rt = h.scene().Find("Safe")->rectTransform();
        EXPECT_NEAR(rt->anchorMin().y, c.min.y, 1e-6);
        EXPECT_NEAR(rt->anchorMax().y, c.max.y, 1e-6);
        EXPECT_EQ(rt->sizeDelta(), (Vec2{0, 0})) << "offsets are kept";
        // Fitted again, the upper anchor would become (50 + 100) / 200 = 0.75, which neither case
        // expects, so a second fit would show.
        h.loop().SetScreen({100, 200, 0, 50, 100, 100});
        h.Frame();
        EXPECT_NEAR(rt->anchorMax().y, c.max.y, 1e-6) << "not redone later";
    }
}

TEST(RectTransformExtensions, PivotChangeKeepsTheRectangleInPlaceAndCopyMatchesSize) {
    Harness h([](Scene& s, DiContainer&) {
        auto& root = s.CreateRoot("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<ui::Canvas>();
        auto& a = root.AddChild("a").AddComponent<RectTransform>();
        a.SetSizeDelta({200, 100});
        a.SetAnchoredPosition({10, 20});
        auto& b = root.AddChild("b").AddComponent<RectTransform>();
        b.SetAnchorMin({0, 0});
        b.SetAnchorMax({1, 1});
        root.AddChild("c").AddComponent<RectTransform>();
    });
    auto& a = *h.scene().Find("a")->rectTransform();
    const Rect before = a.worldRect();
    // The pivot moves from the centre by (-0.5, +0.5) of a 200 x 100 rectangle, so the position
    // has to move by (-100, +50): (10, 20) becomes (-90, 70).
    rte::SetPivotWithSamePosition(a, {0, 1});
    EXPECT_EQ(a.anchoredPosition(), (Vec2{-90, 70}));
    EXPECT_EQ(a.worldRect(), before);
    auto& b = *h.scene().Find("b")->rectTransform();
    // b has stretched anchors and a does not, so equal world rectangles need different size
    // deltas; copying the field across would not do.
    rte::CopySizeAndPosition(b, a);
    EXPECT_EQ(b.worldRect(), a.worldRect());
    EXPECT_EQ(rte::GetSizeWithCurrentAnchors(a), (Vec2{200, 100}));
    auto corners = rte::GetWorldCorners(a);
    EXPECT_EQ(corners[0].y, before.y);       // bottom left
    EXPECT_EQ(corners[1].y, before.yMax());  // top left
    EXPECT_EQ(corners[2].x, before.xMax());  // top right
    EXPECT_EQ(rte::GetChildsRect(*h.scene().Find("Canvas")->rectTransform()).size(), 3u);
}

TEST(Texture2DConverterToSprite, WholePictureCentredAtOneHundredPixelsPerUnit) {
    auto texture = Texture::Solid(64, 32, {1, 0, 0, 1}, "pic");
    auto a = shell::Texture2DConverterToSprite::Convert(texture);
    auto b = shell::Texture2DConverterToSprite::Convert(texture);
    EXPECT_EQ(a.rect, (Rect{0, 0, 64, 32}));
    EXPECT_EQ(a.pivot, (Vec2{0.5f, 0.5f}));
    // At 100 pixels per unit, 64 / 100 = 0.64 and 32 / 100 = 0.32.
    EXPECT_FLOAT_EQ(a.rect.width / a.pixelsPerUnit, 0.64f);
    EXPECT_FLOAT_EQ(a.rect.height / a.pixelsPerUnit, 0.32f);
    EXPECT_EQ(b.texture, a.texture);
}
