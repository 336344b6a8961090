#pragma once
// A template: a builder that creates an object tree under a root and sets its authored fields. It
// runs no lifecycle step itself; instantiation does (see Scene::Instantiate).
#include <functional>
#include <string>

namespace engine {

class SceneObject;

struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// A plain copy: built as the last child of `parent`, its components get no injection; their
// Awake runs when the build is complete.
SceneObject& Instantiate(const Template& templ, SceneObject& parent);

}  // namespace engine
