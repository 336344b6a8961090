#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/Logger.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace engine::ui {

RectTransform* ScrollRect::ViewRect() const {
    if (auto* v = viewport.get()) return v;
    return sceneObject().rectTransform();
}

namespace {
// How far the content can move on one axis: from 0 to -(content - view) (or +, vertically).
float Range(float contentSize, float viewSize) { return std::max(0.0f, contentSize - viewSize); }
}  // namespace

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (auto* c = content.get()) startContent_ = c->anchoredPosition();
    // From the press, so the content stays under the finger although the drag began later.
    startPointer_ = e.pressPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    auto* c = content.get();
    if (!c) return;
    const Vec2 d = e.position - startPointer_;
    Vec2 p = c->anchoredPosition();
    if (horizontal) p.x = startContent_.x + d.x;
    if (vertical) p.y = startContent_.y + d.y;
    c->SetAnchoredPosition(p);
    Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    auto handlers = endDrag_;
    for (auto& h : handlers) {
        try {
            h(e);
        } catch (...) {
            scene().log().Exception(std::current_exception(), "drag-end handler");
        }
    }
}

void ScrollRect::OnScroll(const PointerEventData& e, float notches) {
    auto* c = content.get();
    if (!c || (!vertical && !horizontal)) return;
    // Further down moves the content up (y grows); further on moves it left.
    Vec2 p = c->anchoredPosition();
    if (vertical)
        p.y += notches * wheelStep;
    else
        p.x -= notches * wheelStep;
    c->SetAnchoredPosition(p);
    Clamp();
    // As a drag would have moved it: the pointer went the way the content did.
    const Vec2 moved = vertical ? Vec2{0, notches * wheelStep} : Vec2{-notches * wheelStep, 0};
    OnEndDrag({e.position + moved, e.position, moved});
}

// Content is laid out from the view's top-left: x runs 0 .. -range, y runs 0 .. +range.
void ScrollRect::Clamp() {
    auto* c = content.get();
    auto* v = ViewRect();
    if (!c || !v) return;
    const Vec2 p = c->anchoredPosition();
    c->SetAnchoredPosition({std::clamp(p.x, -Range(c->size().x, v->size().x), 0.0f),
                            std::clamp(p.y, 0.0f, Range(c->size().y, v->size().y))});
}

}  // namespace engine::ui
