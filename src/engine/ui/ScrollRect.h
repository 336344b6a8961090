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
class ScrollRect final : public Component, public DragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;

    void AddEndDragHandler(std::function<void(const PointerEventData&)> h) { endDrag_.push_back(std::move(h)); }

    // 0 = left (top), 1 = right (bottom) end of the content.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    RectTransform* ViewRect() const;
    void Clamp();
    Vec2 startContent_{};
    Vec2 startPointer_{};
    std::vector<std::function<void(const PointerEventData&)>> endDrag_;
};

}  // namespace engine::ui
