#pragma once
// Flattens the scene's canvases into a draw list: canvases by sorting order, each tree in
// drawing order (an object before its children, earlier siblings first).
#include "engine/render/DrawList.h"

namespace engine {
class Scene;
}

namespace engine::ui {

render::DrawList PaintScene(Scene& scene, float screenWidth, float screenHeight);

}  // namespace engine::ui
