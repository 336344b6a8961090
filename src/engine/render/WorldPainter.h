#pragma once
// The 3D view of a scene: its boxes seen through its camera as flat-shaded triangles, far to
// near, lit by its lights and blended into its fog by distance, with its falling-particle effects
// over them. It is a simple picture of the world, not a 3D engine: no depth buffer, no textures.
#include "engine/render/DrawList.h"

namespace engine {
class Scene;
class Camera;
}  // namespace engine

namespace engine::render {

// Adds the view's commands to `list` (before anything already in it, so the UI stays on top) and
// sets its clear colour to the sky. Does nothing when the scene has no active camera.
void PaintWorld(Scene& scene, DrawList& list, float screenWidth, float screenHeight);

}  // namespace engine::render
