#include "catalog/Screenshot.h"

#include <cmath>

namespace catalog {

void Screenshot::Initialize(const engine::Sprite& screenshot) {
    if (auto* image = _screenshotImage.get()) image->sprite = screenshot;
    SetScreenshotResolution(screenshot.rect.width, screenshot.rect.height);
}

void Screenshot::SetScreenshotResolution(float spriteWidth, float spriteHeight) {
    auto* rect = _screenshotRect.get();
    if (!rect) return;
    const float width = spriteWidth / spriteHeight * SCREENSHOT_HEIGHT;
    // A picture without height has no ratio (infinite or not a number): it gets the widest size.
    const float shown = std::isfinite(width) && width < SCREENSHOT_WIDTH ? width : SCREENSHOT_WIDTH;
    rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, shown);
    rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, SCREENSHOT_HEIGHT);
}

}  // namespace catalog
