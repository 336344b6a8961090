#include <gtest/gtest.h>

#include "engine/render/WindowLayout.h"

namespace engine::render {
namespace {

TEST(WindowLayoutTest, TheDefaultWindowIsTheLargestPortraitThatFitsNinetyPercent) {
    struct Case {
        PixelSize usable, expected;
    };
    const PixelSize minimum{270, 480};
    for (const auto& c : {
             Case{{1920, 1050}, {531, 945}},   // a landscape screen less its panel: the height decides
             Case{{1080, 1920}, {972, 1728}},  // a portrait screen: both limits meet
             Case{{3840, 2160}, {1093, 1944}}, Case{{300, 400}, {270, 480}},  // a tiny display: never below the minimum
         }) {
        EXPECT_EQ(DefaultPortraitWindow(c.usable, 0.9f, minimum), c.expected)
            << c.usable.width << "x" << c.usable.height;
    }
}

// A size asked for is kept while the display has room for it; a larger one becomes the largest
// portrait page that fits, so that the buttons at the bottom of a page stay on the screen.
TEST(WindowLayoutTest, AnAskedWindowLargerThanTheDisplayIsFittedToItAsAPortrait) {
    struct Case {
        PixelSize asked, usable, expected;
    };
    for (const auto& c : {
             Case{{540, 960}, {1920, 1050}, {540, 960}},       // fits: as asked
             Case{{1500, 800}, {1920, 1050}, {1500, 800}},     // fits, even if not a portrait
             Case{{10000, 10000}, {1920, 1050}, {531, 945}},   // too large: the default portrait
             Case{{5625, 10000}, {3840, 2160}, {1093, 1944}},  // a 9:16 too tall
             Case{{3000, 500}, {1920, 1050}, {281, 500}},      // too wide: no taller than asked
             Case{{100, 10000}, {1920, 1050}, {99, 177}},      // too tall: no wider than asked
         }) {
        const PixelSize fitted = FitAskedWindow(c.asked, c.usable, 0.9f);
        EXPECT_EQ(fitted, c.expected) << c.asked.width << "x" << c.asked.height << " on " << c.usable.width << "x"
                                      << c.usable.height << ": " << fitted.width << "x" << fitted.height;
    }
}

TEST(WindowLayoutTest, WiderThanNineBySixteenGetsACentredPortraitStrip) {
    struct Case {
        PixelSize size;
        PixelRect expected;
    };
    for (const auto& c : {
             Case{{1080, 1920}, {0, 0, 1080, 1920}},  // exactly 9:16
             Case{{1080, 2400}, {0, 0, 1080, 2400}},  // taller: the pages use it all
             Case{{1920, 1080}, {656, 0, 607, 1080}},
             Case{{541, 960}, {0, 0, 540, 960}},  // one pixel too wide: 540 wide, at 0
             Case{{1, 1}, {0, 0, 1, 1}},
         }) {
        EXPECT_EQ(PortraitViewport(c.size), c.expected) << c.size.width << "x" << c.size.height;
    }
}

}  // namespace
}  // namespace engine::render

namespace engine::render {

// A 3D view painted for the whole window stays where it is; the pages' commands move into the
// portrait strip's place, their clips and triangles with them.
TEST(WindowLayoutTest, AViewAcrossTheWindowKeepsItsPlaceAndThePagesMoveIntoTheStrip) {
    DrawList list;
    DrawCommand world;
    world.kind = DrawCommand::Kind::Triangles;
    world.vertices = {{0, 0, {}}, {1900, 0, {}}, {1900, 1080, {}}};
    world.rect = {0, 0, 1900, 1080};
    DrawCommand page;
    page.rect = {10, 20, 100, 50};
    page.clip = ScreenRect{0, 0, 607, 1080};
    DrawCommand mark = world;
    mark.vertices = {{5, 5, {}}, {15, 5, {}}, {5, 15, {}}};
    list.commands = {world, page, mark};
    list.worldCommands = 1;
    list.worldWidth = 1920;
    list.worldHeight = 1080;
    const DrawList placed = PlaceAcrossWindow(list, PortraitViewport({1920, 1080}));
    ASSERT_EQ(placed.commands.size(), 3u);
    EXPECT_EQ(placed.commands[0], world);
    EXPECT_EQ(placed.commands[1].rect, (ScreenRect{666, 20, 100, 50})) << "the strip starts at (1920 - 607) / 2";
    EXPECT_EQ(*placed.commands[1].clip, (ScreenRect{656, 0, 607, 1080}));
    EXPECT_FLOAT_EQ(placed.commands[2].vertices[0].x, 661);
    EXPECT_FLOAT_EQ(placed.commands[2].vertices[2].y, 15);
}

}  // namespace engine::render
