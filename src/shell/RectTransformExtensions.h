#pragma once
// Operations on layout rectangles.
#include <array>
#include <vector>

#include "engine/Math.h"

namespace engine {
class RectTransform;
}

namespace shell::RectTransformExtensions {

engine::Vec2 GetAnchoredPositionWithPivot(const engine::RectTransform& rect);
// Changes the pivot and moves the anchored position so that the rectangle stays where it was.
void SetPivotWithSamePosition(engine::RectTransform& rect, engine::Vec2 pivot);
void CopySizeAndPosition(engine::RectTransform& to, const engine::RectTransform& from);
engine::Vec2 GetSizeWithCurrentAnchors(const engine::RectTransform& rect);
engine::RectTransform& GetChildRect(const engine::RectTransform& rect, std::size_t index);
std::vector<engine::RectTransform*> GetChildsRect(const engine::RectTransform& rect);
// Bottom left, top left, top right, bottom right, in world space.
std::array<engine::Vec3, 4> GetWorldCorners(const engine::RectTransform& rect);

}  // namespace shell::RectTransformExtensions
