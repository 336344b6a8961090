/*
 * Paints icons and rounded rectangles in memory and assembles them into cards, buttons, headers
 * and loading bars. PaintIcon draws strokes and shapes on an IconCanvas, which keeps one coverage
 * value per pixel and turns them into a white texture with that coverage as alpha. IconSprite and
 * RoundedSprite keep the finished sprites in static caches behind one shared mutex, so a picture
 * is painted on its first request only. The Add functions hang objects under a given parent, take
 * their sprites from those caches and set the colour on the image, which lets one sprite serve
 * many colours.
 */
#include "content/StartWidgets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "app/LoadingBar.h"
#include "app/ReturnButton.h"
#include "content/Palette.h"
#include "content/StartPalette.h"
#include "content/Widgets.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Texture2DConverterToSprite.h"

namespace content {

using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;

// Coverage of shapes drawn with distance functions, in units of the icon's side (0..1, y down).
class IconCanvas {
public:
    // The canvas is square and starts fully transparent, with one float per pixel in row order.
    explicit IconCanvas(int size) : n_(size), alpha_(static_cast<std::size_t>(size * size), 0.0f) {}

    // The distance from p to the nearest point of the segment, less half the width, which gives
    // round ends. t is the position of that nearest point along a to b, held to 0..1 so that it
    // cannot leave the segment.
    void Segment(Vec2 a, Vec2 b, float width) {
        Shape([=](Vec2 p) {
            const Vec2 ab = b - a, ap = p - a;
            const float len2 = ab.x * ab.x + ab.y * ab.y;
            // When both ends coincide the length is zero; t = 0 avoids the division and the
            // segment becomes a round dot.
            const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
            return Length(p - (a + ab * t)) - width / 2;
        });
    }
    // The round ends of neighbouring segments overlap at the shared point and form round joints.
    // The closing stroke needs at least three points, since with two it would only retrace the
    // first stroke.
    void Polyline(const std::vector<Vec2>& points, float width, bool closed) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) Segment(points[i], points[i + 1], width);
        if (closed && points.size() > 2) Segment(points.back(), points.front(), width);
    }
    void Disc(Vec2 c, float r) {
        Shape([=](Vec2 p) { return Length(p - c) - r; });
    }
    // A ring of radius r; with fromDeg < toDeg only that arc (angles clockwise from the right).
    void Arc(Vec2 c, float r, float width, float fromDeg = 0, float toDeg = 360) {
        Shape([=](Vec2 p) {
            const Vec2 d = p - c;
            float angle = std::atan2(d.y, d.x) * 180 / kPi;
            // atan2 gives -180 to 180, so the angle is moved up one turn when it lies before the
            // start. For an arc from 225 to 315, straight up is -90, which becomes 270 and falls
            // inside. With the default 0 to 360 all directions pass, giving a full ring.
            if (angle < fromDeg) angle += 360;
            if (angle <= toDeg) return std::abs(Length(d) - r) - width / 2;
            const auto end = [&](float deg) {
                return c + Vec2{std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)} * r;
            };
            // Outside the arc's angles the nearest part is one of its two end points, so the
            // distance to the closer one rounds off the stroke.
            return std::min(Length(p - end(fromDeg)), Length(p - end(toDeg))) - width / 2;
        });
    }
    void Box(Vec2 min, Vec2 max, float radius) {
        Shape([=](Vec2 p) {
            const Vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
            // How far p lies beyond the inner box, which is the full box shrunk by the radius. A
            // side from 0.14 to 0.45 with radius 0.06 has a half length of 0.155 and an inner half
            // length of 0.095.
            const float qx = std::abs(p.x - c.x) - half.x + radius, qy = std::abs(p.y - c.y) - half.y + radius;
            const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
            // Outside the inner box the first term measures to its nearest edge or corner. Inside
            // it that term is zero and the second one gives a negative depth. Subtracting the
            // radius moves the outline back out with round corners.
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
        });
    }

    std::shared_ptr<engine::Texture> ToTexture(std::string name) const {
        auto texture = std::make_shared<engine::Texture>();
        texture->name = std::move(name);
        texture->width = texture->height = n_;
        texture->rgba.resize(alpha_.size() * 4);
        for (std::size_t i = 0; i < alpha_.size(); ++i) {
            // The colour is white even where the alpha is zero, so blending neighbouring pixels at
            // an edge brings in no darker colour.
            texture->rgba[i * 4 + 0] = texture->rgba[i * 4 + 1] = texture->rgba[i * 4 + 2] = 255;
            texture->rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha_[i] * 255));
        }
        return texture;
    }

private:
    static float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

    template <class F>
    void Shape(F distance) {
        const float pixel = 1.0f / static_cast<float>(n_);
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x) {
                const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
                // The edge is softened over one pixel: a centre on the outline gets 0.5, half a
                // pixel inside gets 1 and half a pixel outside gets 0.
                const float cover = std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f);
                float& a = alpha_[static_cast<std::size_t>(y * n_ + x)];
                // Taking the larger value joins shapes without a visible seam or a sum above 1
                // where they overlap. It also means that a later shape can add to the picture but
                // not erase from it.
                a = std::max(a, cover);
            }
    }

    int n_;
    std::vector<float> alpha_;
};

// Coordinates are fractions of the side, so the canvas size can change without touching the
// shapes. At 128 pixels the stroke width of 0.075 is 9.6 pixels.
std::shared_ptr<engine::Texture> PaintIcon(StartIcon icon) {
    IconCanvas c(128);
    const float w = 0.075f;  // stroke width
    switch (icon) {
        case StartIcon::Logo: {
            // A box seen from above: the add-on package.
            std::vector<Vec2> hex;
            for (int k = 0; k < 6; ++k) {
                // The corners start at the top and go clockwise, as y points down: k = 0 is -90
                // degrees, k = 1 is -30 (upper right), k = 3 is 90 (bottom) and k = 5 is 210
                // (upper left).
                const float a = (-90.0f + 60.0f * static_cast<float>(k)) * kPi / 180;
                hex.push_back(Vec2{0.5f, 0.5f} + Vec2{std::cos(a), std::sin(a)} * 0.4f);
            }
            c.Polyline(hex, w, true);
            // Three spokes from the centre to every second corner divide the hexagon into the
            // three visible faces of a cube.
            c.Segment({0.5f, 0.5f}, hex[5], w);
            c.Segment({0.5f, 0.5f}, hex[1], w);
            c.Segment({0.5f, 0.5f}, hex[3], w);
            return c.ToTexture("icon-logo");
        }
        case StartIcon::Download:
            c.Segment({0.5f, 0.14f}, {0.5f, 0.66f}, w);
            c.Polyline({{0.28f, 0.46f}, {0.5f, 0.68f}, {0.72f, 0.46f}}, w, false);
            c.Segment({0.2f, 0.86f}, {0.8f, 0.86f}, w);
            return c.ToTexture("icon-download");
        case StartIcon::Check:
            c.Polyline({{0.2f, 0.52f}, {0.42f, 0.74f}, {0.82f, 0.3f}}, w * 1.3f, false);
            return c.ToTexture("icon-check");
        case StartIcon::NoSignal:
            // The three arcs share a centre near the bottom and span 90 degrees around straight
            // up, which is 270 here. The dot sits on that centre and the slash crosses them.
            c.Arc({0.5f, 0.78f}, 0.56f, w, 225, 315);
            c.Arc({0.5f, 0.78f}, 0.38f, w, 225, 315);
            c.Arc({0.5f, 0.78f}, 0.2f, w, 225, 315);
            c.Disc({0.5f, 0.78f}, 0.06f);
            c.Segment({0.16f, 0.14f}, {0.84f, 0.9f}, w);
            return c.ToTexture("icon-no-signal");
        case StartIcon::Shield:
            c.Polyline({{0.5f, 0.1f}, {0.84f, 0.22f}, {0.8f, 0.56f}, {0.5f, 0.9f}, {0.2f, 0.56f}, {0.16f, 0.22f}}, w,
                       true);
            c.Polyline({{0.34f, 0.5f}, {0.46f, 0.62f}, {0.68f, 0.38f}}, w, false);
            return c.ToTexture("icon-shield");
        case StartIcon::Gear:
            c.Arc({0.5f, 0.5f}, 0.28f, w * 1.4f);
            c.Arc({0.5f, 0.5f}, 0.1f, w);
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * kPi / 4;
                const Vec2 dir{std::cos(a), std::sin(a)};
                // Eight teeth, 45 degrees apart. They start at 0.3, inside the ring's stroke
                // (about 0.23 to 0.33), so no gap shows, and their round ends reach 0.42 + 0.055 =
                // 0.475, just within the canvas edge at 0.5.
                c.Segment(Vec2{0.5f, 0.5f} + dir * 0.3f, Vec2{0.5f, 0.5f} + dir * 0.42f, 0.11f);
            }
            return c.ToTexture("icon-gear");
        case StartIcon::Grid:
            c.Box({0.14f, 0.14f}, {0.45f, 0.45f}, 0.06f);
            c.Box({0.55f, 0.14f}, {0.86f, 0.45f}, 0.06f);
            c.Box({0.14f, 0.55f}, {0.45f, 0.86f}, 0.06f);
            c.Box({0.55f, 0.55f}, {0.86f, 0.86f}, 0.06f);
            return c.ToTexture("icon-grid");
        case StartIcon::Document:
            c.Polyline({{0.24f, 0.1f}, {0.62f, 0.1f}, {0.78f, 0.26f}, {0.78f, 0.9f}, {0.24f, 0.9f}}, w, true);
            for (float y : {0.42f, 0.56f, 0.7f}) c.Segment({0.36f, y}, {0.66f, y}, w * 0.8f);
            return c.ToTexture("icon-document");
        case StartIcon::Back:
            c.Segment({0.2f, 0.5f}, {0.82f, 0.5f}, w * 1.2f);
            c.Polyline({{0.46f, 0.22f}, {0.2f, 0.5f}, {0.46f, 0.78f}}, w * 1.2f, false);
            return c.ToTexture("icon-back");
        case StartIcon::Retry:
            // The arc covers 290 degrees and leaves a gap of 70 at the upper left. Its start at
            // -60 degrees is near (0.66, 0.24), where the arrowhead's corner is placed, so the two
            // must be moved together.
            c.Arc({0.5f, 0.52f}, 0.32f, w, -60, 230);
            c.Polyline({{0.62f, 0.12f}, {0.68f, 0.25f}, {0.54f, 0.32f}}, w, false);
            return c.ToTexture("icon-retry");
    }
    // Reached only by a value without a case above; the result is a fully transparent texture.
    return c.ToTexture("icon");
}

// One lock for both sprite caches. It is not recursive, so code that runs under it must not call
// IconSprite or RoundedSprite. As a local static it is created safely on first use from any
// thread.
std::mutex& SpriteCacheMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

engine::Sprite IconSprite(StartIcon icon) {
    static std::map<StartIcon, engine::Sprite> cache;
    std::lock_guard lock(SpriteCacheMutex());
    auto it = cache.find(icon);
    // Painting happens while the lock is held, so two threads asking for the same icon cannot both
    // paint it; the second waits and finds the entry. Entries are not removed.
    if (it == cache.end()) it = cache.emplace(icon, shell::Texture2DConverterToSprite::Convert(PaintIcon(icon))).first;
    return it->second;
}

engine::Sprite RoundedSprite(int width, int height, int radius) {
    static std::map<std::tuple<int, int, int>, engine::Sprite> cache;
    std::lock_guard lock(SpriteCacheMutex());
    // The key holds the radius as requested, before it is limited, so two radii that end in the
    // same shape still get separate entries.
    const auto key = std::make_tuple(width, height, radius);
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto texture = std::make_shared<engine::Texture>();
        texture->name =
            "rounded-" + std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(radius);
        texture->width = width;
        texture->height = height;
        // Fills all four channels with 255, which makes the picture white; the loop below then
        // writes only the alpha byte.
        texture->rgba.assign(static_cast<std::size_t>(width * height * 4), 255);
        // Limits the radius to half the shorter side, so that opposite corners cannot overlap: a
        // request of 40 on a height of 44 becomes 22.
        const float r = static_cast<float>(std::min({radius, width / 2, height / 2}));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // qx and qy tell how far the pixel centre lies outside the band between the corner
                // centres, and are zero within it. Both are positive only in the four corner
                // squares, so only those are rounded.
                const float qx = std::max({r - px, px - (static_cast<float>(width) - r), 0.0f});
                const float qy = std::max({r - py, py - (static_cast<float>(height) - r), 0.0f});
                // With r = 22, the first pixel of a straight side has a distance of 21.5 and a
                // cover of 22.5 - 21.5 = 1, so sides stay sharp. The outermost corner pixel is
                // about 30.4 away and gets 0.
                const float cover = std::clamp(r + 0.5f - std::sqrt(qx * qx + qy * qy), 0.0f, 1.0f);
                texture->rgba[static_cast<std::size_t>((y * width + x) * 4 + 3)] =
                    static_cast<std::uint8_t>(std::lround(cover * 255));
            }
        it = cache.emplace(key, shell::Texture2DConverterToSprite::Convert(texture)).first;
    }
    return it->second;
}

SceneObject& AddIcon(SceneObject& parent, const std::string& name, StartIcon icon, Vec2 center, float size,
                     engine::Color color) {
    // Both anchors are the same point, so the icon keeps its size whatever the size of the parent.
    auto& o = AddRect(parent, name, center, center, {-size / 2, -size / 2}, {size / 2, size / 2});
    auto& image = o.AddComponent<engine::ui::Image>();
    image.sprite = IconSprite(icon);
    image.color = color;
    image.preserveAspect = true;
    // The icon takes no pointer hits, so a press on it reaches the button it lies on.
    image.raycastTarget = false;
    return o;
}

SceneObject& AddCard(SceneObject& parent, const std::string& name, Vec2 center, Vec2 size, engine::Color color) {
    auto& o = AddRect(parent, name, center, center, size * -0.5f, size * 0.5f);
    auto& image = o.AddComponent<engine::ui::Image>();
    image.sprite = RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), start_palette::kCornerRadius);
    image.color = color;
    image.raycastTarget = false;
    return o;
}

SceneObject& AddRoundButton(SceneObject& parent, const std::string& name, const std::string& label, Vec2 center,
                            Vec2 size, ButtonStyle style, std::optional<StartIcon> icon) {
    auto& o = AddRect(parent, name, center, center, size * -0.5f, size * 0.5f);
    auto& image = o.AddComponent<engine::ui::Image>();
    // A radius of half the height turns the short ends into half circles.
    image.sprite = RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(size.y / 2));
    image.color = style == ButtonStyle::Primary ? palette::kButton : start_palette::kSecondaryButton;
    o.AddComponent<engine::ui::Button>();
    const float iconSize = size.y * 0.46f;
    // The label's left inset. At a height of 100 the icon is 46 wide and centred at 55, so it ends
    // at 78 and the label starts at 90; without an icon the inset is 30, the same as on the right.
    const float textLeft = icon ? size.y * 0.9f : size.y * 0.3f;
    if (icon)
        AddIcon(o, name + "Icon", *icon, {0, 0.5f}, iconSize, palette::kText).rectTransform()->anchoredPosition = {
            size.y * 0.55f, 0};
    auto& text = AddText(o, name + "Label", label, 50, {0, 0}, {1, 1});
    text.rectTransform()->sizeDelta = {-textLeft - size.y * 0.3f, 0};
    // The label shrinks by both insets and then shifts by half their difference. With insets of 90
    // and 30 it is 120 narrower and moves 30 to the right, which leaves exactly 90 and 30 free
    // around a centred pivot.
    text.rectTransform()->anchoredPosition = {(textLeft - size.y * 0.3f) / 2, 0};
    text.GetComponent<engine::ui::Text>()->bold = true;
    return o;
}

SceneObject& AddPageBody(SceneObject& root, WithHeader header) {
    return AddRect(root, "Body", {0, 0}, {1, 1}, {0, kBannerRoom},
                   {0, header == WithHeader::Yes ? -kHeaderHeight : 0.0f});
}

SceneObject& AddPageHeader(SceneObject& root, const std::string& title, std::optional<app::Page> returnTo) {
    auto& header = AddRect(root, "Header", {0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0});
    header.AddComponent<engine::ui::Image>().color = palette::kSurface;
    AddPanel(header, "HeaderAccent", {0, 0}, {1, 0}, palette::kPrimary).rectTransform()->sizeDelta = {0, 6};
    auto& titleText = AddText(header, "TitleText", title, 64, {0, 0}, {1, 1});
    titleText.GetComponent<engine::ui::Text>()->bold = true;
    // Keeps 180 units free on each side. The return button covers 40 to 180 from the left, so the
    // title does not run under it and stays centred.
    titleText.rectTransform()->sizeDelta = {-360, 0};
    if (returnTo) {
        const float size = 140;
        auto& back = AddRect(header, "ReturnButton", {0, 0.5f}, {0, 0.5f}, {40, -size / 2}, {40 + size, size / 2});
        auto& image = back.AddComponent<engine::ui::Image>();
        image.sprite = RoundedSprite(static_cast<int>(size), static_cast<int>(size), static_cast<int>(size / 2));
        image.color = start_palette::kSecondaryButton;
        back.AddComponent<engine::ui::Button>();
        // The target page is stored on the button itself, so the page needs no code of its own for
        // going back.
        back.AddComponent<app::ReturnButton>()._pageToReturn = *returnTo;
        AddIcon(back, "ReturnIcon", StartIcon::Back, {0.5f, 0.5f}, size * 0.5f, palette::kText);
    }
    return header;
}

app::LoadingBar& AddLoadingBar(SceneObject& parent, Vec2 center, float width, LoadingBarLook look,
                               std::mt19937* random) {
    const float trackHeight = 44;
    // The object is 180 high: the percent text takes the upper 90 units, and the track lies 20 to
    // 64 above the lower edge.
    auto& root = AddRect(parent, "LoadingBar", center, center, {-width / 2, -90}, {width / 2, 90});
    auto& percent = AddText(root, "PercentText", "0%", 56, {0, 1}, {1, 1});
    percent.rectTransform()->sizeDelta = {0, 90};
    percent.rectTransform()->anchoredPosition = {0, -45};
    auto& percentText = *percent.GetComponent<engine::ui::Text>();
    percentText.bold = true;
    percentText.color = palette::kText;

    // The track and the fill share this sprite, so the fill's rounded ends match the track's
    // outline.
    const engine::Sprite track =
        RoundedSprite(static_cast<int>(width), static_cast<int>(trackHeight), static_cast<int>(trackHeight / 2));
    auto& trackObject = AddRect(root, "Track", {0, 0}, {1, 0}, {0, 20}, {0, 20 + trackHeight});
    auto& trackImage = trackObject.AddComponent<engine::ui::Image>();
    trackImage.sprite = track;
    trackImage.color = start_palette::kTrack;
    trackImage.raycastTarget = false;
    auto& fill = AddRect(trackObject, "Fill", {0, 0}, {1, 1});
    auto& fillImage = fill.AddComponent<engine::ui::Image>();
    fillImage.sprite = track;
    fillImage.color = palette::kPrimary;
    fillImage.type = engine::ui::ImageType::Filled;
    // The fill covers the whole track and shows a share of its picture, starting empty; its
    // rectangle does not change as loading goes on.
    fillImage.fillAmount = 0;
    fillImage.raycastTarget = false;

    auto& bar = root.AddComponent<app::LoadingBar>();
    bar._minDuration = look.minDuration;
    bar._maxDuration = look.maxDuration;
    bar._showAppOpenAd = look.showAppOpenAd;
    bar._loadingProgressBar = &fillImage;
    bar._loadPercentText = &percentText;
    bar._errorColor = start_palette::kError;
    // Only the fill is listed for recolouring, so the track is left out of the error colour.
    bar._imagesToColor = {&fillImage};
    // The bar keeps this pointer, so a generator passed here must live as long as the bar.
    bar._random = random;
    return bar;
}

}  // namespace content
