/*
 * Slides pages by tweening their local position between points stored as fractions of the size of
 * this component's own rectangle. An incoming page is first put at its start point and then moved.
 * An outgoing page is told that it is closing, moved from where it stands, and destroyed when the
 * tween completes.
 */
#include "app/PageAnimator.h"

#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace app {

void PageAnimator::Awake() { _canvasRect = sceneObject().rectTransform(); }

engine::Vec2 PageAnimator::GetCanvasSize() const {
    // Read anew on every call so that a change of screen size between two page changes counts.
    auto* rect = _canvasRect.get();
    // Without a rectangle the size is zero, which collapses both ends of a slide to the origin.
    return rect ? rect->size() : engine::Vec2{};
}

engine::TweenHandle PageAnimator::StartAnimation(engine::RectTransform& rect, const PositionAnimationParameter& p) {
    const engine::Vec2 c = GetCanvasSize();
    // An end x of -1 on a canvas 1080 wide becomes a local x of -1080.
    auto tween = scene().tweens().LocalMove(rect.sceneObject(),
                                            {p.AnimationEndPosition.x * c.x, p.AnimationEndPosition.y * c.y, 0},
                                            AnimationDuration);
    tween->SetSnapping(false);
    return tween;
}

void PageAnimator::SlideIn(engine::RectTransform& rect, const PositionAnimationParameter& p) {
    const engine::Vec2 c = GetCanvasSize();
    rect.sceneObject().SetLocalPosition({p.AnimationStartPosition.x * c.x, p.AnimationStartPosition.y * c.y, 0});
    StartAnimation(rect, p);
}

void PageAnimator::SlideOut(engine::RectTransform& rect, const PositionAnimationParameter& p) {
    engine::Ref<engine::SceneObject> page(rect.sceneObject());
    BroadcastMessage(rect.sceneObject(), kPageClosingMessage);
    // The callback runs after the slide, when the page may already be gone, hence the Ref and its
    // check.
    StartAnimation(rect, p)->OnComplete([page, this_scene = &scene()] {
        if (auto* o = page.get()) this_scene->Destroy(*o);
    });
}

void PageAnimator::Open(engine::RectTransform& r) { SlideIn(r, _positionAnimationParameters.OpenAnimationParameter); }
void PageAnimator::ReturnOpen(engine::RectTransform& r) { SlideIn(r, _positionAnimationParameters.ReturnOpenAnimationParameter); }
void PageAnimator::Close(engine::RectTransform& r) { SlideOut(r, _positionAnimationParameters.CloseAnimationParameter); }
void PageAnimator::ReturnClose(engine::RectTransform& r) { SlideOut(r, _positionAnimationParameters.ReturnCloseAnimationParameter); }

}  // namespace app
