#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// A viewport over a larger content rectangle that follows drags. The content stays inside its
// bounds (no elastic overshoot, no inertia); drag-end handlers hear where a drag stopped.
// A wheel notch moves the content `wheelStep` units along its scrolling axis (the vertical one
// when it has both) and counts as a drag of that length: the drag-end handlers hear it, so that
// a paging controller turns a page as it would for a swipe.
class ScrollRect final : public Component, public DragHandler, public ScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    float wheelStep = 150;  // canvas units a wheel notch moves

    void AddEndDragHandler(std::function<void(const PointerEventData&)> h) { endDrag_.push_back(std::move(h)); }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e, float notches) override;

private:
    RectTransform* ViewRect() const;
    void Clamp();
    Vec2 startContent_{};
    Vec2 startPointer_{};
    std::vector<std::function<void(const PointerEventData&)>> endDrag_;
};

}  // namespace engine::ui
