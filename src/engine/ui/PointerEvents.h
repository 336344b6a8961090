#pragma once
// What the event system tells the components under the pointer.
#include "engine/Math.h"

namespace engine::ui {

struct PointerEventData {
    Vec2 position;       // canvas units of the canvas that was hit (origin bottom left)
    Vec2 pressPosition;  // where the press began, same units
    Vec2 delta;          // movement since the last event, same units
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// The mouse wheel or a touchpad's scroll over the object.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    // `notches` > 0: further down (or on) the content, as a wheel turned towards the user.
    virtual void OnScroll(const PointerEventData& e, float notches) = 0;
};

}  // namespace engine::ui
