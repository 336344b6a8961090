#include "driving/Spawner.h"

#include "engine/Scene.h"

namespace driving {

Spawner::Spawner(std::string method, float interval) : spawnInterval(interval), method_(std::move(method)) {}

void Spawner::Start() {
    start_ = sceneObject().position();
    InvokeRepeating(method_, 2, spawnInterval);
}

void Spawner::Place(const std::vector<engine::Template>& templates) {
    if (templates.empty()) throw engine::ArgumentError(sceneObject().name() + " has nothing to place");
    if (!random) throw engine::NullReferenceError(sceneObject().name() + " has no random generator");
    const auto pick = std::uniform_int_distribution<std::size_t>(0, templates.size() - 1)(*random);
    const int x = std::uniform_int_distribution<int>(-10, 9)(*random);
    DropFarAndOld();
    const engine::Vec3 at{static_cast<float>(x), 0, sceneObject().position().z + 50};
    if (engine::Vec3::Distance(at, start_) < clearOfStart) return;
    const engine::Template& templ = templates[pick];
    engine::SceneObject& root = scene().InstantiateRoot(templ, nullptr);
    root.SetPosition(at);
    root.SetRotation({});
    ++placed_;
    live_.emplace_back(&root);
    if (live_.size() > maxPlaced) {
        if (auto* oldest = live_.front().get()) scene().Destroy(*oldest);
        live_.pop_front();
    }
}

void Spawner::DropFarAndOld() {
    const engine::Vec3 here = sceneObject().position();
    std::erase_if(live_, [&](engine::Ref<engine::SceneObject>& ref) {
        engine::SceneObject* o = ref.get();
        if (!o) return true;  // gone some other way
        if (engine::Vec3::Distance(o->position(), here) <= keepWithin) return false;
        scene().Destroy(*o);
        return true;
    });
}

}  // namespace driving
