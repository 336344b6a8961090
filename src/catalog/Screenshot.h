#pragma once
// One screenshot: every screenshot is SCREENSHOT_HEIGHT units high, and its width follows the
// picture's aspect ratio up to SCREENSHOT_WIDTH (wider pictures are squeezed to that width).
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"

namespace catalog {

class Screenshot final : public engine::Component {
public:
    static constexpr float SCREENSHOT_WIDTH = 977.01f;
    static constexpr float SCREENSHOT_HEIGHT = 542.0f;
    // SCREENSHOT_WIDTH / SCREENSHOT_HEIGHT: the widest picture shown undistorted.
    static constexpr float SCALE_FACTOR = 1.8026015f;

    // Authored.
    engine::Ref<engine::ui::Image> _screenshotImage;
    engine::Ref<engine::RectTransform> _screenshotRect;

    // Shows the picture and sizes the screenshot to it, once.
    void Initialize(const engine::Sprite& screenshot);

private:
    void SetScreenshotResolution(float spriteWidth, float spriteHeight);
};

}  // namespace catalog
