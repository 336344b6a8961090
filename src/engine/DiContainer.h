#pragma once
// DiContainer: hands out the scene's services to the components that ask for them.
//
// What it is: a map from a type to one instance, filled by the scene's installers, plus template
// instantiation that injects before the creation step. What it is not: no global state (one per
// scene, gone with it), no constructor injection, no factories, no lifetimes besides "single".
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Errors.h"
#include "engine/Scene.h"
#include "engine/Template.h"

namespace engine {

class DiContainer {
public:
    explicit DiContainer(Scene& scene) : scene_(scene) {}
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    // Binds T to the one component of type T found anywhere in the scene's hierarchy, inactive
    // objects included. Looked up on first use and kept.
    template <class T>
    void BindFromHierarchy() {
        bindings_[typeid(T)] = [this, cached = Ref<T>()]() mutable -> void* {
            if (!cached) cached = Ref<T>(scene_.FindComponent<T>(IncludeInactive::Yes));
            return cached.get();
        };
    }
    template <class T>
    void BindInstance(T& instance) {
        bindings_[typeid(T)] = [p = &instance]() -> void* { return p; };
    }

    // The bound instance. The container resolves itself. No binding, or a bound component that
    // is gone: KeyNotFoundError naming the type.
    template <class T>
    T& Resolve() {
        if constexpr (std::is_same_v<T, DiContainer>) {
            return *this;
        } else {
            auto it = bindings_.find(typeid(T));
            void* p = it == bindings_.end() ? nullptr : it->second();
            if (!p) throw KeyNotFoundError(std::string("nothing is bound for ") + typeid(T).name());
            return *static_cast<T*>(p);
        }
    }
    template <class T>
    bool HasBinding() const {
        return bindings_.contains(typeid(T));
    }

    void Inject(Component& component) { component.Construct(*this); }
    // Builds `templ` as the last child of `parent`, injects every new component, then wakes them.
    SceneObject& Instantiate(const Template& templ, SceneObject& parent) { return scene_.Instantiate(templ, parent, this); }
    // Runs InstallBindings of every installer in the scene (inactive ones included).
    void RunInstallers();

    Scene& scene() const { return scene_; }

private:
    Scene& scene_;
    std::unordered_map<std::type_index, std::function<void*()>> bindings_;
};

// A scene component that tells the container what it hands out.
class Installer : public Component {
public:
    virtual void InstallBindings() = 0;

protected:
    DiContainer& Container() const {
        if (!container_) throw NullReferenceError("installer used outside the DI container's start-up");
        return *container_;
    }

private:
    friend class DiContainer;
    DiContainer* container_ = nullptr;
};

}  // namespace engine
