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
