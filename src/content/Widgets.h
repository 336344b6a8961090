#pragma once
// The one kit every template is built with: rectangles, texts, icons, cards and buttons, and the
// parts every page shares (header, body, action bar, vertical scroll, loading bar). Positions are
// anchors (fractions of the parent) plus offsets in canvas units.
#include <optional>
#include <random>
#include <string>

#include "app/Page.h"
#include "content/Palette.h"
#include "content/Shapes.h"
#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine
namespace app {
class LoadingBar;
}

namespace content {

// Canvas units kept free at the bottom of every page for the banner strip.
inline constexpr float kBannerRoom = 160;
inline constexpr float kHeaderHeight = 200;
// Height of the bar that holds a page's main button, above the banner room.
inline constexpr float kActionBarHeight = 220;
inline constexpr float kMargin = 40;

inline constexpr float kTitleFont = 64;
// The page headers' titles: the longest of them, on two lines, fits at this size in every language.
inline constexpr float kHeaderTitleFont = 52;
inline constexpr float kNameFont = 52;
inline constexpr float kBodyFont = 42;
inline constexpr float kButtonFont = 48;

inline constexpr engine::Vec2 kMiddle{0.5f, 0.5f};
inline constexpr engine::Vec2 kWideButton{760, 150};

// A child whose rectangle spans the anchors, inset by the offsets.
engine::SceneObject& AddRect(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchorMin,
                             engine::Vec2 anchorMax, engine::Vec2 offsetMin = {}, engine::Vec2 offsetMax = {});
// A plain coloured rectangle over the anchors.
engine::SceneObject& AddPanel(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchorMin,
                              engine::Vec2 anchorMax, engine::Color color);
// Moves an object anchored at one point to `offset` units from it.
engine::SceneObject& At(engine::SceneObject& object, engine::Vec2 offset);

struct TextStyle {
    float size = kBodyFont;
    engine::render::TextAlign align = engine::render::TextAlign::MiddleCenter;
    engine::Color color = palette::kText;
    bool bold = false;
};
// A text over the anchors (the whole parent unless given).
engine::SceneObject& AddText(engine::SceneObject& parent, const std::string& name, const std::string& text,
                             TextStyle style, engine::Vec2 anchorMin = {0, 0}, engine::Vec2 anchorMax = {1, 1});

// An icon `size` units square centred at `anchor`; it takes no touches.
engine::SceneObject& AddIcon(engine::SceneObject& parent, const std::string& name, Icon icon, engine::Vec2 anchor,
                             float size, engine::Color color);
// A rounded card of `size` units at the parent's middle (or where a layout puts it); it takes no
// touches.
engine::SceneObject& AddCard(engine::SceneObject& parent, const std::string& name, engine::Vec2 size,
                             engine::Color color, int radius = palette::kCornerRadius);

// A rounded pill button of `size` whose centre is `offset` units from `anchor`, with a bold label
// ("<name>Label") and, when given, an icon at its left ("<name>Icon").
struct ButtonLook {
    engine::Color color = palette::kButton;
    std::optional<Icon> icon = std::nullopt;
    float fontSize = kButtonFont;
};
engine::SceneObject& AddButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                               engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, ButtonLook look = {});

// The root of a page: covers its parent with the background colour.
engine::RectTransform& MakePageRoot(engine::SceneObject& root, engine::Color background = palette::kBackground);
// The header strip at the top of a page with its title ("TitleText") and, with `returnTo`, a
// "ReturnButton" at the left that goes there. Returns the title object.
engine::SceneObject& AddPageHeader(engine::SceneObject& page, const std::string& title,
                                   std::optional<app::Page> returnTo = std::nullopt);
// A round "ReturnButton" with a back arrow at the left of a header; it does nothing by itself.
engine::SceneObject& AddReturnButton(engine::SceneObject& header);
// Keeps the text of `object` (or of its "<name>Label", for a button) in the selected locale: entry
// `key` of the "UI" table, also when the locale changes while it is shown.
engine::SceneObject& Localize(engine::SceneObject& object, const std::string& key);
// The region of a page between its header (when it has one) and the banner room.
enum class WithHeader { No, Yes };
engine::SceneObject& AddPageBody(engine::SceneObject& page, WithHeader header);
// The bar above the banner room that holds a page's main button; returns the button.
engine::SceneObject& AddActionBar(engine::SceneObject& page, const std::string& buttonName, const std::string& label);
// A vertically scrolling view between the header and `bottom` units above the page's foot;
// returns its content, which stacks its children from the top and grows with them.
engine::SceneObject& AddVerticalScroll(engine::SceneObject& page, const std::string& name, float bottom, float spacing);

struct LoadingBarLook {
    float minDuration = 1.5f;
    float maxDuration = 2.0f;
    bool showAppOpenAd = false;
};
// "LoadingBar": a rounded track with the fill ("Fill") and the "PercentText" above it, centred at
// `anchor` of the parent. `random` is the app's generator.
app::LoadingBar& AddLoadingBar(engine::SceneObject& parent, engine::Vec2 anchor, float width, LoadingBarLook look,
                               std::mt19937* random);

}  // namespace content
