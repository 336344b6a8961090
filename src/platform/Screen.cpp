/*
 * Each path that stores a safe area, from construction to resizing, ends in ClampToScreen, so the
 * rectangle always matches the current size, and SetSize refuses a size that is not positive
 * before it changes anything.
 */
#include "platform/Screen.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Errors.h"
#include "platform/DevicePresets.h"

namespace platform {
namespace {

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw engine::ArgumentError(fmt::format("A screen of {}x{} pixels is not possible", width, height));
    }
}

// The corner is clamped first because the room left for the size depends on it: on a screen 100
// wide, x 90 with width 30 becomes x 90 with width 10.
engine::Rect ClampToScreen(engine::Rect area, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float x = std::clamp(area.x, 0.0f, w);
    const float y = std::clamp(area.y, 0.0f, h);
    return {x, y, std::clamp(area.width, 0.0f, w - x), std::clamp(area.height, 0.0f, h - y)};
}

}  // namespace

Screen::Screen(int width, int height, float dpi)
    : Screen(width, height, engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, dpi) {}

Screen::Screen(int width, int height, engine::Rect safeArea, float dpi) : width_(width), height_(height), dpi_(dpi) {
    CheckSize(width, height);
    safeArea_ = ClampToScreen(safeArea, width, height);
}

Screen::Screen(const DevicePreset& preset) : Screen(preset.width, preset.height, preset.safeArea, preset.dpi) {}

void Screen::SetSize(int width, int height) {
    CheckSize(width, height);
    // The ratios need the old size, so they are taken before width_ and height_ change; CheckSize
    // has kept those divisors above zero. From 1000x2000 to 500x1000, a safe area with y 100 and
    // height 1800 gets y 50 and height 900.
    const float sx = static_cast<float>(width) / static_cast<float>(width_);
    const float sy = static_cast<float>(height) / static_cast<float>(height_);
    const engine::Rect scaled{safeArea_.x * sx, safeArea_.y * sy, safeArea_.width * sx, safeArea_.height * sy};
    width_ = width;
    height_ = height;
    safeArea_ = ClampToScreen(scaled, width, height);
}

void Screen::SetSafeArea(engine::Rect safeArea) { safeArea_ = ClampToScreen(safeArea, width_, height_); }

}  // namespace platform
