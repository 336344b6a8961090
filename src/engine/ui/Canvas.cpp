/*
 * Keeps a canvas's root rectangle matched to the screen, using the reference resolution until Fit
 * gets a real size.
 */
#include "engine/ui/Canvas.h"

#include "engine/RectTransform.h"

namespace engine::ui {

void Canvas::Awake() {
    if (!sceneObject().rectTransform()) sceneObject().AddComponent<RectTransform>();
    Fit({referenceResolution.x, referenceResolution.y});
}

void Canvas::Fit(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return;
    // A 1440x3200 screen with a 1080 wide reference gives a factor of 1.333 and a 1080x2400
    // canvas.
    scaleFactor_ = screen.x / referenceResolution.x;
    canvasSize_ = {referenceResolution.x, screen.y / scaleFactor_};
    if (auto* rt = sceneObject().rectTransform()) {
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(canvasSize_);
        rt->SetAnchoredPosition({canvasSize_.x / 2, canvasSize_.y / 2});
    }
}

}  // namespace engine::ui
