/*
 * Repeats a method by name; the derived class registers that name, and its method calls Place with
 * its own templates. Place draws from the shared generator, then instantiates and positions one
 * object.
 */
#include "driving/Spawner.h"

#include "engine/Scene.h"

namespace driving {

Spawner::Spawner(std::string method, float interval) : spawnInterval(interval), method_(std::move(method)) {}

void Spawner::Start() { InvokeRepeating(method_, 2, spawnInterval); }

void Spawner::Place(const std::vector<engine::Template>& templates) {
    // Must come before the draw: size() - 1 on an empty list would wrap to a huge index.
    if (templates.empty()) throw engine::ArgumentError(sceneObject().name() + " has nothing to place");
    if (!random) throw engine::NullReferenceError(sceneObject().name() + " has no random generator");
    // The template is drawn before x; swapping the two draws would change what a given seed
    // places.
    const auto pick = std::uniform_int_distribution<std::size_t>(0, templates.size() - 1)(*random);
    const int x = std::uniform_int_distribution<int>(-10, 9)(*random);
    const engine::Template& templ = templates[pick];
    engine::SceneObject& root = scene().InstantiateRoot(templ, nullptr);
    root.SetPosition({static_cast<float>(x), 0, sceneObject().position().z + 50});
    root.SetRotation({});
    // Reached only after a placement, so a throw above leaves the count unchanged.
    ++placed_;
}

}  // namespace driving
