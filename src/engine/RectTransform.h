#pragma once
// RectTransform: the layout rectangle of a UI object.
//
// Coordinates: y grows upwards, and an object's local position is the
// position of its pivot relative to the parent's pivot. A rectangle's size is the parent's size
// times (anchorMax - anchorMin) plus sizeDelta; its pivot sits at the anchors' reference point
// plus anchoredPosition.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class Axis { Horizontal, Vertical };

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Position (bottom-left corner), width and height in the parent's space.
    Rect rect() const;
    Vec2 size() const;
    // In world units (for UI: canvas units, origin bottom left).
    Rect worldRect() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the parent's corners and no offsets: covers the parent.
    void Stretch();

    // Size of the rectangle this one's anchors refer to (the parent's, or zero for a root).
    Vec2 parentSize() const;

    // The layout pass's fingerprint of everything it read when it last laid this object out; the
    // pass skips the object while the fingerprint stays the same.
    std::uint64_t layoutFingerprint = 0;

private:
    friend class SceneObject;
    Vec2 LocalPivotPosition() const;
    void SetLocalPivotPosition(Vec2 p);
    Vec2 AnchorReferencePoint() const;
};

}  // namespace engine
