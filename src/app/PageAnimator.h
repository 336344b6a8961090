#pragma once
// Slides pages on and off the screen: Open/Close on forward navigation, ReturnOpen/ReturnClose on
// backward navigation. A page that slides out is destroyed when its slide ends; as it starts to
// slide, the parts of the page that registered a method "OnPageClosing" are called, so that a page
// of thousands of objects can take itself down over the slide's frames instead of in its last one.
#include "app/PositionAnimationParameters.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace engine {
class RectTransform;
}

namespace app {

class PageAnimator final : public engine::Component {
public:
    static constexpr const char* kPageClosingMessage = "OnPageClosing";

    float AnimationDuration = 0.4f;  // authored, at least 0
    PositionAnimationParameters _positionAnimationParameters;

    void Open(engine::RectTransform& pageRect);
    void Close(engine::RectTransform& pageRect);
    void ReturnOpen(engine::RectTransform& pageRect);
    void ReturnClose(engine::RectTransform& pageRect);

    void Awake() override;

private:
    engine::TweenHandle StartAnimation(engine::RectTransform& rect, const PositionAnimationParameter& p);
    void SlideIn(engine::RectTransform& rect, const PositionAnimationParameter& p);
    void SlideOut(engine::RectTransform& rect, const PositionAnimationParameter& p);
    engine::Vec2 GetCanvasSize() const;

    engine::Ref<engine::RectTransform> _canvasRect;
};

}  // namespace app
