// Rounded shapes: every pixel's coverage is that of the rounded rectangle, although only one corner
// is worked out; and a shape is made once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Shapes.h"

namespace {

// Coverage of pixel (x, y) by a width x height rectangle with corners of the given radius.
std::uint8_t Expected(int width, int height, int radius, int x, int y) {
    if (radius == 0) return 255;  // square corners: every pixel is inside
    const float r = static_cast<float>(radius);
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float qx = std::max({r - px, px - (static_cast<float>(width) - r), 0.0f});
    const float qy = std::max({r - py, py - (static_cast<float>(height) - r), 0.0f});
    const float cover = std::clamp(r + 0.5f - std::sqrt(qx * qx + qy * qy), 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(cover * 255));
}

TEST(Shapes, RoundedRectangleCoversEveryPixelAsItsShapeDoes) {
    struct Case {
        int width, height, radius;
    };
    // Odd sizes, corners that meet in the middle, no rounding, a radius past what fits.
    for (const Case c : {Case{40, 20, 10}, Case{33, 17, 8}, Case{10, 10, 5}, Case{5, 30, 0}, Case{21, 9, 50}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " r" << c.radius);
        const engine::Sprite sprite = content::RoundedSprite(c.width, c.height, c.radius);
        ASSERT_TRUE(sprite.texture);
        const engine::Texture& t = *sprite.texture;
        ASSERT_EQ(t.width, c.width);
        ASSERT_EQ(t.height, c.height);
        const int radius = std::min(c.radius, std::min(c.width, c.height) / 2);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const std::uint8_t* p = &t.rgba[static_cast<std::size_t>((y * c.width + x) * 4)];
                if (p[0] != 255 || p[1] != 255 || p[2] != 255 || p[3] != Expected(c.width, c.height, radius, x, y))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(content::RoundedSprite(c.width, c.height, c.radius).texture, sprite.texture) << "made once";
    }
}

}  // namespace
