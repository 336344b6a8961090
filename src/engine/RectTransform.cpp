/*
 * Works out a UI rectangle from its anchors, pivot and offsets each time it is asked, keeping no
 * result. A size request climbs the parent chain, since size() needs the parent's size() first,
 * and positions build on those sizes. Setters ignore equal values; a real change marks the owning
 * object, so a later reader finds the new state.
 */
#include "engine/RectTransform.h"

#include "engine/SceneObject.h"

namespace engine {

void RectTransform::SizeChanged() {
    if (SceneObject* o = ownerOrNull()) {
        o->MarkLayoutChanged();
        // New anchors can move this pivot, and a new size moves the points that children's anchors
        // refer to, so the pose is marked as well as the layout.
        o->MarkPoseChanged();
    }
}

void RectTransform::PlacementChanged() {
    if (SceneObject* o = ownerOrNull()) {
        o->MarkPlacementChanged();
        o->MarkPoseChanged();
    }
}

void RectTransform::SetAnchorMin(Vec2 value) {
    if (value == anchorMin_) return;
    anchorMin_ = value;
    SizeChanged();
}

void RectTransform::SetAnchorMax(Vec2 value) {
    if (value == anchorMax_) return;
    anchorMax_ = value;
    SizeChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

// The size does not depend on the pivot, but the rectangle can shift: with coinciding anchors and
// width 100, going from pivot x 0.5 to 0 moves the left edge 50 to the right.
void RectTransform::SetPivot(Vec2 value) {
    if (value == pivot_) return;
    pivot_ = value;
    PlacementChanged();
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    if (value == anchoredPosition_) return;
    anchoredPosition_ = value;
    PlacementChanged();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    if (value == sizeDelta_) return;
    sizeDelta_ = value;
    SizeChanged();
}

Vec2 RectTransform::parentSize() const {
    SceneObject* p = sceneObject().parent();
    // With zero here the anchors add nothing, and the size is sizeDelta alone.
    if (!p || !p->rectTransform()) return {0, 0};
    return p->rectTransform()->size();
}

Vec2 RectTransform::SizeIn(Vec2 ps) const {
    // Parent width 800, anchors 0.25 to 0.75 and sizeDelta -20 give 400 - 20 = 380.
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Vec2 RectTransform::size() const { return SizeIn(parentSize()); }

// The point the anchored position is measured from, in the parent's space (origin at the
// parent's pivot).
Vec2 RectTransform::AnchorReferencePoint() const {
    SceneObject* p = sceneObject().parent();
    if (!p || !p->rectTransform()) return {0, 0};
    const RectTransform& pr = *p->rectTransform();
    const Vec2 ps = pr.size();
    const Vec2 origin{-pr.pivot_.x * ps.x, -pr.pivot_.y * ps.y};
    const Vec2 amin{origin.x + anchorMin_.x * ps.x, origin.y + anchorMin_.y * ps.y};
    const Vec2 amax{origin.x + anchorMax_.x * ps.x, origin.y + anchorMax_.y * ps.y};
    // With parent width 800 and pivot 0.5, anchors 0.25 and 0.75 lie at -200 and 200; an own pivot
    // of 0 picks -200, one of 0.5 picks 0.
    return {Lerp(amin.x, amax.x, pivot_.x), Lerp(amin.y, amax.y, pivot_.y)};
}

Vec2 RectTransform::LocalPivotPosition() const { return AnchorReferencePoint() + anchoredPosition_; }

void RectTransform::SetLocalPivotPosition(Vec2 p) { SetAnchoredPosition(p - AnchorReferencePoint()); }

Rect RectTransform::rect() const {
    const Vec2 s = size();
    const Vec2 p = LocalPivotPosition();
    return {p.x - pivot_.x * s.x, p.y - pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::worldRect() const {
    const Vec2 s = size();
    const Vec3 scale = sceneObject().lossyScale();
    const Vec3 p = sceneObject().position();
    // Only scale and position enter, so rotation does not show in the result; a negative scale
    // gives a negative width or height.
    const float w = s.x * scale.x, h = s.y * scale.y;
    return {p.x - pivot_.x * w, p.y - pivot_.y * h, w, h};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Vec2 s = size();
    const Vec2 lo{-pivot_.x * s.x, -pivot_.y * s.y};
    const SceneObject& o = sceneObject();
    return {o.TransformPoint({lo.x, lo.y, 0}), o.TransformPoint({lo.x, lo.y + s.y, 0}),
            o.TransformPoint({lo.x + s.x, lo.y + s.y, 0}), o.TransformPoint({lo.x + s.x, lo.y, 0})};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const Vec2 ps = parentSize();
    // Solves SizeIn for sizeDelta on one axis and keeps the other: 300 wide over anchors spanning
    // 400 needs -100.
    Vec2 d = sizeDelta_;
    if (axis == Axis::Horizontal)
        d.x = value - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        d.y = value - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void CopySizeAndPosition(RectTransform& to, const RectTransform& from) {
    to.SetAnchorMin(from.anchorMin());
    to.SetAnchorMax(from.anchorMax());
    to.SetAnchoredPosition(from.anchoredPosition());
    to.SetPivot(from.pivot());
    // Anchors must be copied before this size is applied, because the sizeDelta that yields it
    // depends on them.
    const Rect size = from.rect();
    to.SetSizeWithCurrentAnchors(Axis::Horizontal, size.width);
    to.SetSizeWithCurrentAnchors(Axis::Vertical, size.height);
}

}  // namespace engine
