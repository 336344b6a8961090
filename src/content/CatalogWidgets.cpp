/*
 * Creates the basic pieces of the catalog's pages as children of a given object: rounded cards,
 * labels, pill buttons, headers, action bars and scrolled columns. AddBox does the placing for
 * most of them, turning corner offsets into a size and a position. The rounded shapes come from
 * RoundedSprite, which draws each distinct shape once and then serves it from a cache. Several
 * helpers return an inner part, such as the title or the scrolled content, because that is what
 * callers go on to fill.
 */
#include "content/CatalogWidgets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "app/ReturnButton.h"
#include "content/Palette.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace content::catalog_widgets {

using engine::SceneObject;
using engine::Vec2;

engine::Sprite RoundedSprite(int width, int height, int radius) {
    static std::map<std::tuple<int, int, int>, engine::Sprite> cache;
    // The sizes are raised to 1 first so that the radius limit is not negative. Limiting the
    // radius to half the shorter side keeps `radius` at or below `width - radius`, which the
    // clamps in the loop require. The key is built from the limited values, so for 280 by 110 a
    // radius of 55 and one of 90 share an entry.
    width = std::max(width, 1);
    height = std::max(height, 1);
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    auto key = std::make_tuple(width, height, radius);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "rounded";
    texture->width = width;
    texture->height = height;
    // White all over, so the image's colour decides the tint; the loop rewrites only the alpha
    // byte. The casts come before the multiplication to keep it out of int range.
    texture->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance outside the inner rectangle whose corners are the arcs' centres.
            const float cx = std::clamp(x + 0.5f, static_cast<float>(radius), static_cast<float>(width - radius));
            const float cy = std::clamp(y + 0.5f, static_cast<float>(radius), static_cast<float>(height - radius));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // The half pixel added softens the edge. In a 100 by 100 shape of radius 20, pixel (0,
            // 0) is 27.6 from its arc's centre and gets 0, pixel (6, 5) is 19.8 away and gets
            // about 0.69, and pixel (0, 50) on the straight side gets 1.
            const float coverage = std::clamp(static_cast<float>(radius) - d + 0.5f, 0.0f, 1.0f);
            texture
                ->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                           4 +
                       3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    }
    engine::Sprite sprite;
    sprite.texture = texture;
    sprite.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    return cache[key] = sprite;
}

SceneObject& AddBox(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                    Vec2 offsetMax) {
    auto& o = parent.AddChild(name);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    // Offsets of {20, -80} and {180, 80} give a size of 160 by 160 and, with a pivot of 0.5, a
    // position of {100, 0}. The pivot is read here, so a caller that changes it later must set the
    // position again.
    rt.sizeDelta = offsetMax - offsetMin;
    rt.anchoredPosition = {engine::Lerp(offsetMin.x, offsetMax.x, rt.pivot.x),
                           engine::Lerp(offsetMin.y, offsetMax.y, rt.pivot.y)};
    return o;
}

SceneObject& AddCard(SceneObject& parent, const std::string& name, Vec2 size, engine::Color color, int radius) {
    auto& o = parent.AddChild(name);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.sizeDelta = size;
    auto& image = o.AddComponent<engine::ui::Image>();
    image.sprite = RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), radius);
    image.color = color;
    return o;
}

SceneObject& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                      engine::Color color, engine::render::TextAlign align, bool bold) {
    auto& o = AddBox(parent, name, {0, 0}, {1, 1});
    auto& t = o.AddComponent<engine::ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = align;
    t.bold = bold;
    return o;
}

SceneObject& AddPillButton(SceneObject& parent, const std::string& name, const std::string& label, Vec2 anchor,
                           Vec2 center, Vec2 size, engine::Color color) {
    auto& o = AddBox(parent, name, anchor, anchor, center - size * 0.5f, center + size * 0.5f);
    auto& image = o.AddComponent<engine::ui::Image>();
    // Half the height as radius gives round ends: 55 for a button of 280 by 110, and a full circle
    // for the return button of 120 by 120.
    image.sprite = RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(size.y / 2));
    image.color = color;
    o.AddComponent<engine::ui::Button>();
    AddLabel(o, name + "Label", label, kButtonFont, palette::kText, engine::render::TextAlign::MiddleCenter, true);
    return o;
}

SceneObject& AddHeader(SceneObject& page, const std::string& title, app::Page returnTo) {
    auto& header = AddBox(page, "Header", {0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0});
    header.AddComponent<engine::ui::Image>().color = palette::kSurface;
    // Page::Null means no return button: the title is centred and starts at the margin. Otherwise
    // it starts at 200, leaving the left side to the button, which covers kMargin to kMargin +
    // 120.
    const float titleLeft = returnTo == app::Page::Null ? kMargin : 200;
    auto& titleBox = AddBox(header, "TitleText", {0, 0}, {1, 1}, {titleLeft, 0}, {-kMargin, 0});
    auto& text = titleBox.AddComponent<engine::ui::Text>();
    text.text = title;
    text.fontSize = kTitleFont;
    text.bold = true;
    text.color = palette::kText;
    text.alignment =
        returnTo == app::Page::Null ? engine::render::TextAlign::MiddleCenter : engine::render::TextAlign::MiddleLeft;
    text.wrap = false;
    if (returnTo != app::Page::Null) {
        auto& back =
            AddPillButton(header, "ReturnButton", "←", {0, 0.5f}, {kMargin + 60, 0}, {120, 120}, palette::kBackground);
        back.AddComponent<app::ReturnButton>()._pageToReturn = returnTo;
    }
    return titleBox;
}

SceneObject& AddActionBar(SceneObject& page, const std::string& buttonName, const std::string& label) {
    // The bar stands on top of the banner's room, and the button is returned so that callers can
    // attach its action.
    auto& bar = AddBox(page, "ActionBar", {0, 0}, {1, 0}, {0, kBannerRoom}, {0, kBannerRoom + kActionBarHeight});
    return AddPillButton(bar, buttonName, label, {0.5f, 0.5f}, {0, 0}, {760, 150}, palette::kButton);
}

SceneObject& AddVerticalScroll(SceneObject& page, const std::string& name, float bottom, float spacing) {
    auto& view = AddBox(page, name, {0, 0}, {1, 1}, {0, bottom}, {0, -kHeaderHeight});
    // A clear graphic, so that drags anywhere in the view reach the scroll rect.
    view.AddComponent<engine::ui::Image>().color = {0, 0, 0, 0};
    view.AddComponent<engine::ui::Mask>().showMaskGraphic = false;
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll.horizontal = false;
    auto& content = AddBox(view, name + "Content", {0, 1}, {1, 1});
    auto* rt = content.rectTransform();
    // With the pivot at the top edge the column grows downwards as the fitter raises its height.
    // Size and position are reset after the pivot moves; a width delta of 0 between anchors 0 and
    // 1 means the view's full width.
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    auto& group = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    group.padding = {kMargin, kMargin, kMargin, kMargin};
    group.spacing = spacing;
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    group.childControlHeight = true;
    content.AddComponent<engine::ui::ContentSizeFitter>().verticalFit = engine::ui::FitMode::PreferredSize;
    scroll.content = rt;
    return content;
}

}  // namespace content::catalog_widgets
