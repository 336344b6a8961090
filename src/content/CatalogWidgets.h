#pragma once
// The pieces the catalog pages are built from: rounded cards, pill buttons, the page header with
// its return button, and a vertical scroll view.
#include <string>

#include "app/Page.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "engine/render/DrawList.h"

namespace engine {
class SceneObject;
}

namespace content::catalog_widgets {

// Canvas units kept free at the bottom of every page for the banner strip.
inline constexpr float kBannerRoom = 160;
inline constexpr float kHeaderHeight = 200;
// Height of the bar that holds a page's main button, above the banner room.
inline constexpr float kActionBarHeight = 220;
inline constexpr float kMargin = 40;

inline constexpr float kTitleFont = 64;
inline constexpr float kNameFont = 52;
inline constexpr float kBodyFont = 42;
inline constexpr float kButtonFont = 48;

// White rounded rectangle of exactly this many canvas units (tinted by the image's colour), so
// its corners stay round. Painted once per size.
engine::Sprite RoundedSprite(int width, int height, int radius);

// A child whose rectangle spans the anchors (fractions of the parent), inset by the offsets.
engine::SceneObject& AddBox(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchorMin,
                            engine::Vec2 anchorMax, engine::Vec2 offsetMin = {}, engine::Vec2 offsetMax = {});
// A rounded card of a fixed size; its rectangle is `size` and it sits where the layout puts it.
engine::SceneObject& AddCard(engine::SceneObject& parent, const std::string& name, engine::Vec2 size,
                             engine::Color color, int radius = 32);
engine::SceneObject& AddLabel(engine::SceneObject& parent, const std::string& name, const std::string& text,
                              float fontSize, engine::Color color, engine::render::TextAlign align, bool bold = false);
// A rounded pill button of `size` whose centre is `center` units from the point `anchor`
// (fractions of the parent), with a bold label.
engine::SceneObject& AddPillButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                   engine::Vec2 anchor, engine::Vec2 center, engine::Vec2 size, engine::Color color);
// The header strip at the top of a page: a ReturnButton to `returnTo` at the left (none for
// Page::Null) and a title. Returns the title object.
engine::SceneObject& AddHeader(engine::SceneObject& page, const std::string& title, app::Page returnTo);
// The bar above the banner room that holds a page's main button; returns the button.
engine::SceneObject& AddActionBar(engine::SceneObject& page, const std::string& buttonName, const std::string& label);
// A vertically scrolling view between the header and the bottom offset; returns its content,
// which stacks its children from the top and grows with them.
engine::SceneObject& AddVerticalScroll(engine::SceneObject& page, const std::string& name, float bottom, float spacing);

}  // namespace content::catalog_widgets
