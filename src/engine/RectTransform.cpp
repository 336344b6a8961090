#include "engine/RectTransform.h"

#include "engine/SceneObject.h"

namespace engine {

Vec2 RectTransform::parentSize() const {
    SceneObject* p = sceneObject().parent();
    if (!p || !p->rectTransform()) return {0, 0};
    return p->rectTransform()->size();
}

Vec2 RectTransform::size() const {
    const Vec2 ps = parentSize();
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

// The point the anchored position is measured from, in the parent's space (origin at the
// parent's pivot).
Vec2 RectTransform::AnchorReferencePoint() const {
    SceneObject* p = sceneObject().parent();
    if (!p || !p->rectTransform()) return {0, 0};
    const RectTransform& pr = *p->rectTransform();
    const Vec2 ps = pr.size();
    const Vec2 origin{-pr.pivot.x * ps.x, -pr.pivot.y * ps.y};
    const Vec2 amin{origin.x + anchorMin.x * ps.x, origin.y + anchorMin.y * ps.y};
    const Vec2 amax{origin.x + anchorMax.x * ps.x, origin.y + anchorMax.y * ps.y};
    return {Lerp(amin.x, amax.x, pivot.x), Lerp(amin.y, amax.y, pivot.y)};
}

Vec2 RectTransform::LocalPivotPosition() const { return AnchorReferencePoint() + anchoredPosition; }

void RectTransform::SetLocalPivotPosition(Vec2 p) { anchoredPosition = p - AnchorReferencePoint(); }

Rect RectTransform::rect() const {
    const Vec2 s = size();
    const Vec2 p = LocalPivotPosition();
    return {p.x - pivot.x * s.x, p.y - pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::worldRect() const {
    const Vec2 s = size();
    const Vec3 scale = sceneObject().lossyScale();
    const Vec3 p = sceneObject().position();
    const float w = s.x * scale.x, h = s.y * scale.y;
    return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Vec2 s = size();
    const Vec2 lo{-pivot.x * s.x, -pivot.y * s.y};
    const SceneObject& o = sceneObject();
    return {o.TransformPoint({lo.x, lo.y, 0}), o.TransformPoint({lo.x, lo.y + s.y, 0}),
            o.TransformPoint({lo.x + s.x, lo.y + s.y, 0}), o.TransformPoint({lo.x + s.x, lo.y, 0})};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const Vec2 ps = parentSize();
    if (axis == Axis::Horizontal)
        sizeDelta.x = value - ps.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = value - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace engine
