#pragma once
// The object tree as the automation interface reports it: active objects in drawing order, with
// their rectangle in canvas units (origin top left) and the state of their UI components.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

nlohmann::json DumpObject(const engine::SceneObject& object);
nlohmann::json DumpScene(engine::Scene& scene);

}  // namespace app
