#pragma once
// Small builders the templates are written with.
#include <string>

#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine

namespace content {

// A child with a rectangle between two anchor points (fractions of the parent) and offsets.
engine::SceneObject& AddRect(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchorMin,
                             engine::Vec2 anchorMax, engine::Vec2 offsetMin = {}, engine::Vec2 offsetMax = {});
engine::SceneObject& AddPanel(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchorMin,
                              engine::Vec2 anchorMax, engine::Color color);
engine::SceneObject& AddText(engine::SceneObject& parent, const std::string& name, const std::string& text,
                             float fontSize, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                             engine::render::TextAlign align = engine::render::TextAlign::MiddleCenter);
// A button of a fixed size centred at `center` (fractions of the parent), with a label.
engine::SceneObject& AddButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                               engine::Vec2 center, engine::Vec2 size, engine::Color color);
// The root of a page: covers its parent.
engine::RectTransform& MakePageRoot(engine::SceneObject& root, engine::Color background);

}  // namespace content
