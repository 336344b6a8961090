#pragma once
// The pieces the start pages and the installer page are built from: painted icons, rounded
// cards and buttons, the page header, and the loading bar with its percent text.
#include <optional>
#include <random>
#include <string>

#include "app/Page.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {
class SceneObject;
}
namespace platform {
class Localization;
}
namespace app {
class LoadingBar;
}

namespace content {

// Canvas units kept free at the bottom of every page for the banner strip.
inline constexpr float kBannerRoom = 160;
// Height of the page header.
inline constexpr float kHeaderHeight = 200;

enum class StartIcon { Logo, Download, Check, NoSignal, Shield, Gear, Grid, Document, Back, Retry };

// White on transparent, to be tinted by the image's colour. Painted once per run.
engine::Sprite IconSprite(StartIcon icon);
// A rounded rectangle of exactly this many canvas units, so its corners stay round.
engine::Sprite RoundedSprite(int width, int height, int radius);

// An image with an icon, `size` units square, centred at `center` (fractions of the parent).
engine::SceneObject& AddIcon(engine::SceneObject& parent, const std::string& name, StartIcon icon, engine::Vec2 center,
                             float size, engine::Color color);
// A rounded panel of a fixed size centred at `center` (fractions of the parent).
engine::SceneObject& AddCard(engine::SceneObject& parent, const std::string& name, engine::Vec2 center,
                             engine::Vec2 size, engine::Color color);

enum class ButtonStyle { Primary, Secondary };
// A rounded button of a fixed size centred at `center`, with a label and an optional icon.
engine::SceneObject& AddRoundButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                    engine::Vec2 center, engine::Vec2 size, ButtonStyle style,
                                    std::optional<StartIcon> icon = std::nullopt);

// The region of a page between its header (when it has one) and the banner room.
enum class WithHeader { No, Yes };
engine::SceneObject& AddPageBody(engine::SceneObject& root, WithHeader header);
// A header bar with the title; with `returnTo`, a "ReturnButton" on its left that goes there.
engine::SceneObject& AddPageHeader(engine::SceneObject& root, const std::string& title,
                                   std::optional<app::Page> returnTo = std::nullopt);

struct LoadingBarLook {
    float minDuration = 1.5f;
    float maxDuration = 2.0f;
    bool showAppOpenAd = false;
};
// "LoadingBar": a rounded track with the fill ("Fill") and the "PercentText" above it, centred at
// `center` of the parent. `random` is the app's generator.
app::LoadingBar& AddLoadingBar(engine::SceneObject& parent, engine::Vec2 center, float width, LoadingBarLook look,
                               std::mt19937* random);

}  // namespace content
