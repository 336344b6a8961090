#pragma once
// RectTransform: the layout rectangle of a UI object.
//
// Coordinates: y grows upwards, and an object's local position is the
// position of its pivot relative to the parent's pivot. A rectangle's size is the parent's size
// times (anchorMax - anchorMin) plus sizeDelta; its pivot sits at the anchors' reference point
// plus anchoredPosition.
//
// The values are set through setters so that the layout pass learns what changed instead of
// reading every rectangle each frame: a change of the anchors or sizeDelta asks for the object's
// own layout and the groups that size by it, a change of the pivot or anchoredPosition only for the
// group that places it.
#include <array>
#include <cstdint>
#include <limits>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

namespace ui {
struct LayoutPass;
}

enum class Axis { Horizontal, Vertical };

class RectTransform final : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    // Both anchors at once, the common case of pinning to a point or an edge.
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetSizeDelta(Vec2 value);

    // Position (bottom-left corner), width and height in the parent's space.
    Rect rect() const;
    Vec2 size() const;
    // Size for a parent of the given size, without asking the parent.
    Vec2 SizeIn(Vec2 parentSize) const;
    // In world units (for UI: canvas units, origin bottom left).
    Rect worldRect() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the parent's corners and no offsets: covers the parent.
    void Stretch();

    // Size of the rectangle this one's anchors refer to (the parent's, or zero for a root).
    Vec2 parentSize() const;

private:
    friend class SceneObject;
    friend struct ui::LayoutPass;
    Vec2 LocalPivotPosition() const;
    void SetLocalPivotPosition(Vec2 p);
    Vec2 AnchorReferencePoint() const;
    void SizeChanged();
    void PlacementChanged();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    // What the layout pass saw when it last visited: the fingerprint of everything it read to lay
    // this object out (it lays out again only when that differs), and the size it left, which the
    // children's layout depends on.
    std::uint64_t layoutFingerprint_ = 0;
    Vec2 laidOutSize_{std::numeric_limits<float>::quiet_NaN(), 0};
};

// Gives `to` the anchors, anchored position and pivot of `from`, then `from`'s width and height,
// kept under `to`'s anchors: two rectangles of one parent then coincide.
void CopySizeAndPosition(RectTransform& to, const RectTransform& from);

}  // namespace engine
