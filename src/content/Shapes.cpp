#include "content/Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "shell/Texture2DConverterToSprite.h"

namespace content {

using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;

// Coverage of shapes drawn with distance functions, in units of the icon's side (0..1, y down).
class IconCanvas {
public:
    // Starts fully transparent. The size must be above zero, since the pixel size is worked out as
    // one divided by it.
    explicit IconCanvas(int size) : n_(size), alpha_(static_cast<std::size_t>(size * size), 0.0f) {}

    // Measures from the nearest point of the line from a to b, which gives round ends. For a line
    // from (0.5, 0.14) to (0.5, 0.66), the point (0.5, 0.7) gives t = 0.56 / 0.52, clamped to 1.
    // Its distance is then 0.04 less half the width of 0.075, so 0.0025, just outside the stroke.
    void Segment(Vec2 a, Vec2 b, float width) {
        const Vec2 half{width / 2, width / 2};
        Shape(Min(a, b) - half, Max(a, b) + half, [=](Vec2 p) {
            const Vec2 ab = b - a, ap = p - a;
            const float len2 = ab.x * ab.x + ab.y * ab.y;
            // Equal end points would divide by zero; with t at 0 the segment becomes a disc.
            const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
            return Length(p - (a + ab * t)) - width / 2;
        });
    }
    void Polyline(const std::vector<Vec2>& points, float width, bool closed) {
        // Comparing i + 1 with the size keeps an empty list from wrapping around, as size() - 1
        // would. Two points need no closing line, because it would repeat the first one.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) Segment(points[i], points[i + 1], width);
        if (closed && points.size() > 2) Segment(points.back(), points.front(), width);
    }
    void Disc(Vec2 c, float r) {
        Shape(c - Vec2{r, r}, c + Vec2{r, r}, [=](Vec2 p) { return Length(p - c) - r; });
    }
    // A ring of radius r; with fromDeg < toDeg only that arc (angles clockwise from the right).
    void Arc(Vec2 c, float r, float width, float fromDeg = 0, float toDeg = 360) {
        const float reach = r + width / 2;  // the whole ring's, which holds any arc of it
        Shape(c - Vec2{reach, reach}, c + Vec2{reach, reach}, [=](Vec2 p) {
            const Vec2 d = p - c;
            // With y pointing down, atan2 grows clockwise. It gives -180 to 180, so smaller angles
            // than the start are moved on by one turn: in an arc from 90 to 270, -100 becomes 260
            // and lies inside. For the default 0 to 360 every angle passes the next test, so a
            // full ring has no ends.
            float angle = std::atan2(d.y, d.x) * 180 / kPi;
            if (angle < fromDeg) angle += 360;
            if (angle <= toDeg) return std::abs(Length(d) - r) - width / 2;
            const auto end = [&](float deg) {
                return c + Vec2{std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)} * r;
            };
            // Beyond the arc the nearer end point counts, which rounds the ends as in Segment.
            return std::min(Length(p - end(fromDeg)), Length(p - end(toDeg))) - width / 2;
        });
    }
    // The corners must be ordered, min below max on both axes. Outside, the distance runs to the
    // inner rectangle less the radius; inside, the larger of qx and qy takes over and is negative.
    // At the centre of a box from 0.14 to 0.45 with radius 0.06 both are -0.095, and the result is
    // -0.155, the distance to the nearest side.
    void Box(Vec2 min, Vec2 max, float radius) {
        Shape(min, max, [=](Vec2 p) {
            const Vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
            const float qx = std::abs(p.x - c.x) - half.x + radius, qy = std::abs(p.y - c.y) - half.y + radius;
            const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
        });
    }

    std::shared_ptr<engine::Texture> ToTexture(std::string name) const {
        auto texture = std::make_shared<engine::Texture>();
        texture->name = std::move(name);
        texture->width = texture->height = n_;
        texture->rgba.resize(alpha_.size() * 4);
        for (std::size_t i = 0; i < alpha_.size(); ++i) {
            // White in all three channels lets an image's colour tint the shape; only alpha
            // carries the drawing. Coverage stays within 0 to 1, so the product fits a byte.
            texture->rgba[i * 4 + 0] = texture->rgba[i * 4 + 1] = texture->rgba[i * 4 + 2] = 255;
            texture->rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha_[i] * 255));
        }
        return texture;
    }

private:
    static float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
    static Vec2 Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static Vec2 Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

    // Covers the pixels by the shape's distance function, looking only at those near the box
    // [from, to] that holds the shape: a pixel whose centre lies over a pixel away from it is not
    // touched by the shape's half-pixel edge, so the picture is the one a look at every pixel gives.
    template <class F>
    void Shape(Vec2 from, Vec2 to, F distance) {
        const float pixel = 1.0f / static_cast<float>(n_);
        // Clamping lets a shape reach past the canvas: a left edge at -0.0975 on 128 pixels gives
        // -13 - 2 = -15 and becomes 0. Without it the loops would write outside alpha_.
        const auto first = [&](float edge) { return std::clamp(static_cast<int>(std::floor(edge * n_)) - 2, 0, n_); };
        const auto last = [&](float edge) { return std::clamp(static_cast<int>(std::ceil(edge * n_)) + 2, 0, n_); };
        const int x0 = first(from.x), x1 = last(to.x), y0 = first(from.y), y1 = last(to.y);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
                // The distance in pixels becomes a soft edge one pixel wide: 0.5 on the outline, 1
                // from half a pixel inside, 0 from half a pixel outside.
                const float cover = std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f);
                float& a = alpha_[static_cast<std::size_t>(y * n_ + x)];
                // Taking the maximum keeps overlapping strokes from adding up, so joints are no
                // darker at their edges and the drawing order does not matter.
                a = std::max(a, cover);
            }
    }

    int n_;
    std::vector<float> alpha_;
};

std::shared_ptr<engine::Texture> PaintIcon(Icon icon) {
    IconCanvas c(128);
    const float w = 0.075f;  // stroke width
    switch (icon) {
        case Icon::Logo: {
            // A box seen from above: the add-on package.
            std::vector<Vec2> hex;
            for (int k = 0; k < 6; ++k) {
                const float a = (-90.0f + 60.0f * static_cast<float>(k)) * kPi / 180;
                hex.push_back(Vec2{0.5f, 0.5f} + Vec2{std::cos(a), std::sin(a)} * 0.4f);
            }
            c.Polyline(hex, w, true);
            c.Segment({0.5f, 0.5f}, hex[5], w);
            c.Segment({0.5f, 0.5f}, hex[1], w);
            c.Segment({0.5f, 0.5f}, hex[3], w);
            return c.ToTexture("icon-logo");
        }
        case Icon::Download:
            c.Segment({0.5f, 0.14f}, {0.5f, 0.66f}, w);
            c.Polyline({{0.28f, 0.46f}, {0.5f, 0.68f}, {0.72f, 0.46f}}, w, false);
            c.Segment({0.2f, 0.86f}, {0.8f, 0.86f}, w);
            return c.ToTexture("icon-download");
        case Icon::Check:
            c.Polyline({{0.2f, 0.52f}, {0.42f, 0.74f}, {0.82f, 0.3f}}, w * 1.3f, false);
            return c.ToTexture("icon-check");
        case Icon::NoSignal:
            c.Arc({0.5f, 0.78f}, 0.56f, w, 225, 315);
            c.Arc({0.5f, 0.78f}, 0.38f, w, 225, 315);
            c.Arc({0.5f, 0.78f}, 0.2f, w, 225, 315);
            c.Disc({0.5f, 0.78f}, 0.06f);
            c.Segment({0.16f, 0.14f}, {0.84f, 0.9f}, w);
            return c.ToTexture("icon-no-signal");
        case Icon::Shield:
            c.Polyline({{0.5f, 0.1f}, {0.84f, 0.22f}, {0.8f, 0.56f}, {0.5f, 0.9f}, {0.2f, 0.56f}, {0.16f, 0.22f}}, w,
                       true);
            c.Polyline({{0.34f, 0.5f}, {0.46f, 0.62f}, {0.68f, 0.38f}}, w, false);
            return c.ToTexture("icon-shield");
        case Icon::Gear:
            c.Arc({0.5f, 0.5f}, 0.28f, w * 1.4f);
            c.Arc({0.5f, 0.5f}, 0.1f, w);
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * kPi / 4;
                const Vec2 dir{std::cos(a), std::sin(a)};
                c.Segment(Vec2{0.5f, 0.5f} + dir * 0.3f, Vec2{0.5f, 0.5f} + dir * 0.42f, 0.11f);
            }
            return c.ToTexture("icon-gear");
        case Icon::Grid:
            c.Box({0.14f, 0.14f}, {0.45f, 0.45f}, 0.06f);
            c.Box({0.55f, 0.14f}, {0.86f, 0.45f}, 0.06f);
            c.Box({0.14f, 0.55f}, {0.45f, 0.86f}, 0.06f);
            c.Box({0.55f, 0.55f}, {0.86f, 0.86f}, 0.06f);
            return c.ToTexture("icon-grid");
        case Icon::Document:
            c.Polyline({{0.24f, 0.1f}, {0.62f, 0.1f}, {0.78f, 0.26f}, {0.78f, 0.9f}, {0.24f, 0.9f}}, w, true);
            for (float y : {0.42f, 0.56f, 0.7f}) c.Segment({0.36f, y}, {0.66f, y}, w * 0.8f);
            return c.ToTexture("icon-document");
        case Icon::Back:
            c.Segment({0.2f, 0.5f}, {0.82f, 0.5f}, w * 1.2f);
            c.Polyline({{0.46f, 0.22f}, {0.2f, 0.5f}, {0.46f, 0.78f}}, w * 1.2f, false);
            return c.ToTexture("icon-back");
        case Icon::Retry:
            c.Arc({0.5f, 0.52f}, 0.32f, w, -60, 230);
            c.Polyline({{0.62f, 0.12f}, {0.68f, 0.25f}, {0.54f, 0.32f}}, w, false);
            return c.ToTexture("icon-retry");
        case Icon::Star: {
            std::vector<Vec2> star;
            for (int k = 0; k < 10; ++k) {
                const float a = (-90.0f + 36.0f * static_cast<float>(k)) * kPi / 180;
                star.push_back(Vec2{0.5f, 0.54f} + Vec2{std::cos(a), std::sin(a)} * (k % 2 ? 0.17f : 0.4f));
            }
            c.Polyline(star, w, true);
            return c.ToTexture("icon-star");
        }
        case Icon::Share:
            c.Disc({0.74f, 0.22f}, 0.11f);
            c.Disc({0.26f, 0.5f}, 0.11f);
            c.Disc({0.74f, 0.78f}, 0.11f);
            c.Segment({0.26f, 0.5f}, {0.74f, 0.22f}, w);
            c.Segment({0.26f, 0.5f}, {0.74f, 0.78f}, w);
            return c.ToTexture("icon-share");
        case Icon::Apps:
            for (float y : {0.22f, 0.5f, 0.78f})
                for (float x : {0.22f, 0.5f, 0.78f}) c.Disc({x, y}, 0.09f);
            return c.ToTexture("icon-apps");
        case Icon::Sound:
            c.Polyline({{0.14f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.18f}, {0.5f, 0.82f}, {0.3f, 0.62f}, {0.14f, 0.62f}}, w,
                       true);
            c.Arc({0.5f, 0.5f}, 0.18f, w, -50, 50);
            c.Arc({0.5f, 0.5f}, 0.34f, w, -50, 50);
            return c.ToTexture("icon-sound");
        case Icon::SoundOff:
            // The speaker without its waves, crossed out.
            c.Polyline({{0.1f, 0.38f}, {0.26f, 0.38f}, {0.46f, 0.18f}, {0.46f, 0.82f}, {0.26f, 0.62f}, {0.1f, 0.62f}}, w,
                       true);
            c.Segment({0.6f, 0.36f}, {0.88f, 0.64f}, w);
            c.Segment({0.6f, 0.64f}, {0.88f, 0.36f}, w);
            return c.ToTexture("icon-sound-off");
        case Icon::Globe:
            c.Arc({0.5f, 0.5f}, 0.38f, w);
            c.Segment({0.12f, 0.5f}, {0.88f, 0.5f}, w * 0.8f);
            c.Segment({0.5f, 0.12f}, {0.5f, 0.88f}, w * 0.8f);
            c.Arc({0.5f, 0.5f}, 0.22f, w * 0.8f, -90, 90);
            c.Arc({0.5f, 0.5f}, 0.22f, w * 0.8f, 90, 270);
            return c.ToTexture("icon-globe");
        case Icon::Exit:
            c.Arc({0.5f, 0.55f}, 0.32f, w, -50, 230);
            c.Segment({0.5f, 0.12f}, {0.5f, 0.5f}, w);
            return c.ToTexture("icon-exit");
        case Icon::Search:
            c.Arc({0.42f, 0.42f}, 0.26f, w);
            c.Segment({0.61f, 0.61f}, {0.86f, 0.86f}, w * 1.3f);
            return c.ToTexture("icon-search");
    }
    return c.ToTexture("icon");
}

// A local static is created on first use, even when several threads arrive at once, so the lock is
// ready before either cache is touched.
std::mutex& ShapeCacheMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<engine::Texture> PaintRounded(int width, int height, int radius) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "rounded-" + std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(radius);
    texture->width = width;
    texture->height = height;
    texture->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    // Only the four corner squares are not fully covered, and they mirror each other: one corner's
    // coverage is worked out and written four times, so a card costs its corners, not its area.
    const int r = std::min({radius, width / 2, height / 2});
    const float fr = static_cast<float>(r);
    // Gives the alpha byte of a pixel by reference, so the chained assignment below can write
    // through it.
    auto alpha = [&](int x, int y) -> std::uint8_t& {
        return texture
            ->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                   3];
    };
    for (int y = 0; y < r; ++y)
        for (int x = 0; x < r; ++x) {
            // Distance from the arc's centre, outside the inner rectangle.
            const float qx = fr - (static_cast<float>(x) + 0.5f), qy = fr - (static_cast<float>(y) + 0.5f);
            // Here the units are whole pixels, so no scaling is needed. With a radius of 40, pixel
            // (0, 0) is 55.9 from the centre and gets 0, while (0, 39) is 39.503 away and gets
            // 0.997, stored as 254.
            const float cover = std::clamp(fr + 0.5f - std::sqrt(qx * qx + qy * qy), 0.0f, 1.0f);
            const auto a = static_cast<std::uint8_t>(std::lround(cover * 255));
            alpha(x, y) = alpha(width - 1 - x, y) = alpha(x, height - 1 - y) = alpha(width - 1 - x, height - 1 - y) = a;
        }
    return texture;
}

}  // namespace

engine::Sprite IconSprite(Icon icon) {
    static std::map<Icon, engine::Sprite> cache;
    // Held through lookup, painting and insertion, so two threads asking for the same new icon
    // cannot both paint it or change the map together.
    std::lock_guard lock(ShapeCacheMutex());
    auto it = cache.find(icon);
    if (it == cache.end()) it = cache.emplace(icon, shell::Texture2DConverterToSprite::Convert(PaintIcon(icon))).first;
    return it->second;
}

engine::Sprite RoundedSprite(int width, int height, int radius) {
    static std::map<std::tuple<int, int, int>, engine::Sprite> cache;
    // The sizes are raised to at least 1 first: a negative one would make the radius's upper limit
    // lower than 0, which std::clamp does not allow.
    width = std::max(width, 1);
    height = std::max(height, 1);
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    std::lock_guard lock(ShapeCacheMutex());
    // The key is made from the clamped values, so requests for the same picture share an entry:
    // 190 by 96 with radius 200 is stored as radius 48. Entries are not removed, so each distinct
    // size stays in memory.
    const auto key = std::make_tuple(width, height, radius);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, shell::Texture2DConverterToSprite::Convert(PaintRounded(width, height, radius))).first;
    return it->second;
}

}  // namespace content
