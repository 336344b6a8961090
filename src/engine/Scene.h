#pragma once
// Scene: owns the root objects and runs the lifecycle of every component in them.
//
// Rules:
// 1. While a template or the scene itself is being built, new components wait: when the build is
//    complete they get Construct (when built through the DI container), then Awake, in creation
//    order (parents first).
// 2. Destroy() marks at once (every Ref to the object, its children and their components reads
//    null from then on) and removes at the end of the frame.
// 3. Per-frame passes look only at what existed when the pass began.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ScenePhysics.h"
#include "engine/Scheduler.h"
#include "engine/ScreenInfo.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TimedCalls.h"
#include "engine/Tween.h"

namespace engine {

class Clock;
class DiContainer;
class Input;
class Logger;
class MainThreadQueue;
struct Time;

struct SceneServices {
    Time& time;
    const Clock& clock;
    Input& input;
    Logger& log;
    MainThreadQueue& mainThread;
    const ScreenInfo& screen;
};

class Scene {
public:
    explicit Scene(SceneServices services, std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    SceneObject& CreateRoot(std::string_view name);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject* Find(std::string_view name) const;
    template <class T>
    T* FindComponent(IncludeInactive include = IncludeInactive::No) const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(include)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(IncludeInactive include = IncludeInactive::No) const {
        std::vector<T*> out;
        for (auto& r : roots_) r->GetComponentsInChildren(out, include);
        return out;
    }

    void Destroy(SceneObject& object);

    // Builds the scene's own objects; `di` (if given) runs its installers and injects them.
    void Compose(const std::function<void(Scene&)>& build, DiContainer* di);
    // Builds a template as the last child of `parent`; see rule 1.
    SceneObject& Instantiate(const Template& templ, SceneObject& parent, DiContainer* di);
    // The same as a new root object of the scene, last among the roots.
    SceneObject& InstantiateRoot(const Template& templ, DiContainer* di);

    // Frame steps.
    void RunStartsAndUpdates();  // step 3
    void FlushDestroyed();       // step 8

    Scheduler& scheduler() { return scheduler_; }
    TweenRunner& tweens() { return tweens_; }
    TimedCalls& timedCalls() { return timedCalls_; }
    const Time& time() const { return services_.time; }
    // The global time settings: time scale and target frame rate.
    Time& mutableTime() const { return services_.time; }
    const ScreenInfo& screen() const { return services_.screen; }
    const Clock& clock() const { return services_.clock; }
    Input& input() const { return services_.input; }
    Logger& log() const { return services_.log; }
    MainThreadQueue& mainThread() const { return services_.mainThread; }

    // Replaces this scene by the one registered under `name`, at the end of the current frame. The
    // frame loop that runs the scene provides the switch; without one (a bare scene in a test)
    // the request is remembered only.
    void LoadScene(const std::string& name);
    void SetSceneLoader(std::function<void(const std::string&)> loader) { sceneLoader_ = std::move(loader); }
    const std::string& requestedScene() const { return requestedScene_; }

    // The scene's fog, as the 3D view draws it.
    struct Fog {
        bool enabled = false;
        Color color{0.5f, 0.5f, 0.5f, 1};
        float density = 0.01f;
    };
    Fog fog;

    // The scene's physics world, null until a physics component created one (see ScenePhysics).
    ScenePhysics* physics() const { return physics_.get(); }
    void SetPhysics(std::unique_ptr<ScenePhysics> physics) { physics_ = std::move(physics); }

private:
    friend class SceneObject;
    friend class Component;
    void OnAttached(Component& c);
    void OnActiveChanged(SceneObject& object, bool active);
    void RunAwake(Component& c);
    void SendEnable(Component& c);
    void SendDisable(Component& c);
    void AddToUpdates(Component& c);
    void FinishBuild(std::size_t start, DiContainer* di);
    SceneObject& Build(const Template& templ, SceneObject* parent, DiContainer* di);
    void MarkSubtree(SceneObject& object);
    void TearDown(SceneObject& object);
    void TearDown(Component& c);
    template <class F>
    void Guard(const char* where, F&& f);

    struct Pending {
        Component* component;
        bool constructed;
    };

    SceneServices services_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> pendingStart_;  // woken, not started yet
    std::vector<Component*> resumed_;       // enabled again since they left the update list
    // Started components that may have an Update, in creation order; the others never enter it.
    std::vector<Component*> updating_;
    std::uint64_t created_ = 0;
    std::vector<Pending> pendingBuild_;
    int building_ = 0;
    std::vector<SceneObject*> destroyObjects_;
    Scheduler scheduler_;
    TweenRunner tweens_;
    TimedCalls timedCalls_;
    std::function<void(const std::string&)> sceneLoader_;
    std::string requestedScene_;
    // Last, so that it is gone first: every object (and so every body in it) has been removed
    // by then.
    std::unique_ptr<ScenePhysics> physics_;
};

}  // namespace engine
