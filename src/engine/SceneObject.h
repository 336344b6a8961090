#pragma once
// A node of the scene: name, active flag, layer, tag, parent and ordered children, a transform and
// the components it owns. Created only through Scene::CreateRoot, AddChild or a template; owned by
// its parent (or the scene for roots); everyone else holds a Ref<SceneObject>.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/InternedName.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Scene;
class Component;
class RectTransform;
namespace physics {
class PhysicsWorld;
}
namespace ui {
struct LayoutPass;
}

enum class IncludeInactive { No, Yes };
// The axes a move or a turn is measured in: the object's own, or the world's.
enum class Space { Self, World };

class SceneObject final : public Object {
    // The flags first, so that they fill the room the base leaves after its own.
    bool activeSelf_ : 1 = true;
    bool activeInHierarchy_ : 1 = true;
    bool markedForDestroy_ : 1 = false;
    bool layoutDirty_ : 1 = false;       // this object's own layout may have to be done again
    bool layoutBelowDirty_ : 1 = false;  // an object below it is flagged
    bool layoutFullCheck_ : 1 = false;   // check everything below, flagged or not
    std::uint8_t poseFlags_ = 0;         // kPose* bits, read and cleared by the physics world

public:
    SceneObject(Scene& scene, SceneObject* parent, std::string_view name);
    ~SceneObject() override;

    const std::string& name() const { return name_.str(); }
    void SetName(std::string_view name) { name_ = name; }
    Scene& scene() const { return *scene_; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t siblingIndex() const;
    // Moves this object to `index` among its siblings (clamped to the last place); the others keep
    // their order. A group it is in places its children again.
    void SetSiblingIndex(std::size_t index);
    // A new child, last in order, active, on the parent's layer.
    SceneObject& AddChild(std::string_view name);
    SceneObject* FindChild(std::string_view name) const;  // direct children only
    SceneObject* Find(std::string_view name) const;       // depth first, this one included

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

    int layer = 0;
    InternedName tag;

    // Transform. For an object with a RectTransform the local position is derived from its
    // anchors and anchored position, so the two never disagree; setting it moves the anchored
    // position. Objects are never scaled: the scale reads as one on every axis.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 position);
    Quat localRotation() const { return pose_ ? pose_->rotation : Quat{}; }
    void SetLocalRotation(Quat rotation);
    Vec3 localScale() const { return {1, 1, 1}; }
    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    Quat rotation() const;  // world
    void SetRotation(Quat world);
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 Forward() const { return rotation().Rotate({0, 0, 1}); }
    Vec3 Right() const { return rotation().Rotate({1, 0, 0}); }
    Vec3 Up() const { return rotation().Rotate({0, 1, 0}); }
    // Euler angles in degrees (see Quat::FromEuler for their order).
    Vec3 localEulerAngles() const { return localRotation().ToEuler(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    // Moves by `delta`, measured along the object's own axes or the world's.
    void Translate(Vec3 delta, Space space = Space::Self);
    // Turns by Euler angles in degrees about the object's own axes or the world's.
    void Rotate(Vec3 degrees, Space space = Space::Self);
    // Turns the object so that its forward points at `target` and its up leans to `worldUp`.
    void LookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (requires { T::kKindBit; }) {
            if (!(kinds_ & T::kKindBit)) return nullptr;
        }
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(IncludeInactive include = IncludeInactive::No) const {
        if (include == IncludeInactive::No && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        if constexpr (requires { T::kKindBit; }) {
            if (!(descendantKinds_ & T::kKindBit)) return nullptr;
        }
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(include)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, IncludeInactive include = IncludeInactive::No) const {
        if (include == IncludeInactive::No && !activeInHierarchy_) return;
        // A kind the passes look up every frame skips the subtrees that never had one.
        if constexpr (requires { T::kKindBit; }) {
            if (!((kinds_ | descendantKinds_) & T::kKindBit)) return;
        }
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren(out, include);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> components() const { return components_.items(); }
    RectTransform* rectTransform() const { return rect_; }
    // Every kind bit any component below this object ever had (this object's own not included), so
    // that a pass looking for one kind skips whole subtrees without it.
    std::uint32_t descendantKinds() const { return descendantKinds_; }
    std::uint32_t kinds() const { return kinds_; }

    // What a change asks of the layout pass (ui::RebuildLayout), called by the setters of what it
    // reads. The pass visits only the objects flagged this way and the path to them.
    // Something this object's size or preferred size depends on changed: its own layout and every
    // enclosing group that sizes by it are laid out again.
    void MarkLayoutChanged();
    // Only where the object sits changed (position, pivot, scale, turn, order): the group it is a
    // child of places it again.
    void MarkPlacementChanged();

    // Where this object sits, turns or how big its rectangle is changed, so the world poses of the
    // colliders on it and below it may have too. The physics world takes the poses of only the
    // bodies so flagged, following the flags from the roots.
    void MarkPoseChanged();

private:
    static constexpr std::uint8_t kPoseChanged = 1, kPoseBelowChanged = 2;
    friend class Scene;
    friend class physics::PhysicsWorld;
    friend class RectTransform;
    friend struct ui::LayoutPass;
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();
    void AddDescendantKinds(std::uint32_t kinds);
    // Flags this object for the next pass, and the path from the root to it.
    void MarkLayoutDirty();
    // The groups above that size by this object: each parent with a group, and further up while
    // the parent's own preferred size comes from its children.
    void MarkEnclosingGroupsChanged();
    // Everything below is checked once by the next pass: what changed while the object was
    // inactive or elsewhere was not flagged on the way to a visited root.
    void MarkForFullLayoutCheck();

    Scene* scene_;
    SceneObject* parent_;
    InternedName name_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    ComponentList components_;
    RectTransform* rect_ = nullptr;
    std::uint32_t kinds_ = 0;  // every kind bit any component of this object ever had
    std::uint32_t descendantKinds_ = 0;
    // The local position (for an object with a RectTransform only its depth) and rotation, made
    // when one of them first leaves the origin: the UI objects of a page, thousands in a long
    // list, stay at depth 0 unturned and never carry one.
    struct Pose {
        Vec3 position{};
        Quat rotation{};
    };
    Pose& pose();
    std::unique_ptr<Pose> pose_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
