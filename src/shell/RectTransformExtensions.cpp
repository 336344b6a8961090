/*
 * Reads and adjusts layout rectangles through free functions that keep no state. Repositioning
 * works on sizeDelta, pivot and anchored position, while the child helpers go through the scene
 * object's children.
 */
#include "shell/RectTransformExtensions.h"

#include "engine/RectTransform.h"

namespace shell::RectTransformExtensions {

engine::Vec2 GetAnchoredPositionWithPivot(const engine::RectTransform& r) {
    return {r.sizeDelta().x * r.pivot().x - r.anchoredPosition().x,
            r.sizeDelta().y * r.pivot().y - r.anchoredPosition().y};
}

void SetPivotWithSamePosition(engine::RectTransform& r, engine::Vec2 pivot) {
    // Must be read before the pivot changes. With width 100, pivot 0.5 and position 20, p.x is 50
    // - 20 = 30; a new pivot of 0 then gives position 0 - 30 = -30.
    const engine::Vec2 p = GetAnchoredPositionWithPivot(r);
    r.SetPivot(pivot);
    r.SetAnchoredPosition({pivot.x * r.sizeDelta().x - p.x, pivot.y * r.sizeDelta().y - p.y});
}

void CopySizeAndPosition(engine::RectTransform& to, const engine::RectTransform& from) {
    engine::CopySizeAndPosition(to, from);
}

engine::Vec2 GetSizeWithCurrentAnchors(const engine::RectTransform& r) {
    const engine::Rect rect = r.rect();
    return {rect.xMax() - rect.x, rect.yMax() - rect.y};
}

engine::RectTransform& GetChildRect(const engine::RectTransform& r, std::size_t index) {
    auto* child = r.sceneObject().child(index).rectTransform();
    if (!child)
        throw engine::NullReferenceError("child " + std::to_string(index) + " of '" + r.sceneObject().name() +
                                         "' has no RectTransform");
    return *child;
}

std::vector<engine::RectTransform*> GetChildsRect(const engine::RectTransform& r) {
    std::vector<engine::RectTransform*> out;
    // Pointers follow child order and are not owned; one child without a RectTransform makes the
    // whole call throw.
    for (std::size_t i = 0; i < r.sceneObject().childCount(); ++i) out.push_back(&GetChildRect(r, i));
    return out;
}

std::array<engine::Vec3, 4> GetWorldCorners(const engine::RectTransform& r) { return r.GetWorldCorners(); }

}  // namespace shell::RectTransformExtensions
