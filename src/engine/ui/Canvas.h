#pragma once
// Canvas: the root of a UI tree. Its rectangle is the screen in canvas units: the reference
// resolution's width scaled to the screen's width, the height following the screen's shape.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Canvas final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::Canvas;
    std::uint32_t kindBits() const override { return kKindBit; }
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};

    // Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    Vec2 canvasSize() const { return canvasSize_; }
    // Sizes the root rectangle for a screen of this many pixels. Called by the frame loop.
    void Fit(Vec2 screenPixels);

    void Awake() override;

private:
    float scaleFactor_ = 1;
    Vec2 canvasSize_{1080, 1920};
};

}  // namespace engine::ui
