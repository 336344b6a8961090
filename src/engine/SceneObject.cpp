#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ThreadCheck.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, SceneObject* parent, std::string_view name)
    : scene_(&scene), parent_(parent), name_(name) {
    if (parent_) {
        layer = parent_->layer;
        activeInHierarchy_ = parent_->activeInHierarchy_;
    }
}

// Components go before children's owners are gone: destroy them in reverse creation order.
SceneObject::~SceneObject() {
    children_.clear();
    components_.Clear();
}

std::size_t SceneObject::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    AssertMainThread("SceneObject::SetSiblingIndex");
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = siblingIndex();
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    const auto at = siblings.begin();
    if (from < index)
        std::rotate(at + static_cast<std::ptrdiff_t>(from), at + static_cast<std::ptrdiff_t>(from) + 1,
                    at + static_cast<std::ptrdiff_t>(index) + 1);
    else
        std::rotate(at + static_cast<std::ptrdiff_t>(index), at + static_cast<std::ptrdiff_t>(from),
                    at + static_cast<std::ptrdiff_t>(from) + 1);
    MarkEnclosingGroupsChanged();
    MarkPoseChanged();
}

SceneObject& SceneObject::AddChild(std::string_view name) {
    children_.push_back(std::make_unique<SceneObject>(*scene_, this, name));
    SceneObject& child = *children_.back();
    child.MarkEnclosingGroupsChanged();
    return child;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && c->IsAlive()) return c.get();
    return nullptr;
}

SceneObject* SceneObject::Find(std::string_view name) const {
    if (name_ == name && IsAlive()) return const_cast<SceneObject*>(this);
    for (auto& c : children_)
        if (auto* o = c->Find(name)) return o;
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    AssertMainThread("SceneObject::SetActive");
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
    MarkEnclosingGroupsChanged();
    if (active) MarkForFullLayoutCheck();
}

void SceneObject::UpdateActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // The physics world does not walk into hidden objects, so their pose flags may be stale; shown
    // again, their colliders join afresh and take their poses then, and the flags start clean.
    if (now) poseFlags_ = 0;
    scene_->OnActiveChanged(*this, now);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    AssertMainThread("SceneObject::AddComponent");
    component->owner_ = this;
    if (auto* rt = dynamic_cast<RectTransform*>(component.get())) {
        if (rect_) throw InvalidOperationError("object '" + name() + "' already has a RectTransform");
        rect_ = rt;
        MarkPoseChanged();  // the object now sits where its rectangle puts it
    }
    kinds_ |= component->kindBits();
    if (parent_) parent_->AddDescendantKinds(kinds_);
    Component& c = *component;
    components_.Add(std::move(component));
    if (rect_ == &c || (c.kindBits() & kind::LayoutInput)) {
        MarkLayoutChanged();
        MarkForFullLayoutCheck();
    }
    scene_->OnAttached(c);
}

void SceneObject::AddDescendantKinds(std::uint32_t kinds) {
    // Bits are never taken back: a stale bit only costs a visit.
    for (SceneObject* o = this; o && (o->descendantKinds_ | kinds) != o->descendantKinds_; o = o->parent_)
        o->descendantKinds_ |= kinds;
}

// --- layout bookkeeping ---------------------------------------------------------------------

void SceneObject::MarkLayoutDirty() {
    // Nothing below lays anything out, so the pass never comes here; an inactive subtree gets a
    // full check when it is activated.
    if (!activeInHierarchy_ || !((kinds_ | descendantKinds_) & kind::Layout)) return;
    layoutDirty_ = true;
    for (SceneObject* o = parent_; o && !o->layoutBelowDirty_; o = o->parent_) o->layoutBelowDirty_ = true;
}

void SceneObject::MarkEnclosingGroupsChanged() {
    for (SceneObject* o = this; o->parent_ && (o->parent_->kinds_ & kind::LayoutGroup); o = o->parent_) {
        o->parent_->MarkLayoutDirty();
        if (!o->parent_->activeSelf_) return;  // an inactive group takes no part in the one above
    }
}

void SceneObject::MarkForFullLayoutCheck() {
    if (!activeInHierarchy_ || !((kinds_ | descendantKinds_) & kind::Layout)) return;
    layoutFullCheck_ = true;
    MarkLayoutDirty();
}

void SceneObject::MarkLayoutChanged() {
    MarkLayoutDirty();
    // An inactive object takes no part in its parent's group.
    if (activeSelf_) MarkEnclosingGroupsChanged();
}

void SceneObject::MarkPoseChanged() {
    // Nothing below has a body to move; a collider that comes later takes its pose on joining.
    if (!((kinds_ | descendantKinds_) & kind::Collider)) return;
    poseFlags_ |= kPoseChanged;
    // The path up is flagged even when this object already is: the world clears the flags of the
    // paths it follows, not of every object below a changed one.
    for (SceneObject* o = parent_; o && !(o->poseFlags_ & kPoseBelowChanged); o = o->parent_)
        o->poseFlags_ |= kPoseBelowChanged;
}

void SceneObject::MarkPlacementChanged() {
    if (activeSelf_ && parent_ && (parent_->kinds_ & kind::LayoutGroup)) parent_->MarkLayoutDirty();
}

// --- transform ------------------------------------------------------------------------------

SceneObject::Pose& SceneObject::pose() {
    if (!pose_) pose_ = std::make_unique<Pose>();
    return *pose_;
}

Vec3 SceneObject::localPosition() const {
    const Vec3 stored = pose_ ? pose_->position : Vec3{};
    if (rect_) {
        Vec2 p = rect_->LocalPivotPosition();
        return {p.x, p.y, stored.z};
    }
    return stored;
}

void SceneObject::SetLocalPosition(Vec3 position) {
    if (rect_) {
        rect_->SetLocalPivotPosition({position.x, position.y});
        // The rectangle keeps x and y; only the depth is stored here.
        if (position.z != (pose_ ? pose_->position.z : 0.0f)) MarkPoseChanged();
        if (pose_ || position.z != 0) pose().position = {0, 0, position.z};
        return;
    }
    if (!(position == localPosition())) MarkPoseChanged();
    if (pose_ || !(position == Vec3{})) pose().position = position;
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (rotation == localRotation()) return;
    pose().rotation = rotation;
    MarkPlacementChanged();
    MarkPoseChanged();
}

Quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * localRotation() : localRotation(); }

void SceneObject::SetRotation(Quat world) {
    if (!parent_) {
        SetLocalRotation(world);
        return;
    }
    Quat p = parent_->rotation();
    Quat inv{-p.x, -p.y, -p.z, p.w};
    SetLocalRotation(inv * world);
}

Vec3 SceneObject::lossyScale() const { return localScale(); }

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec3 inParent = pose_ ? pose_->rotation.Rotate(local) + localPosition() : local + localPosition();
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 SceneObject::position() const { return parent_ ? parent_->TransformPoint(localPosition()) : localPosition(); }

void SceneObject::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // Inverse of the parent's transform.
    Vec3 rel = world - parent_->position();
    Quat r = parent_->rotation();
    Vec3 unrotated = Quat{-r.x, -r.y, -r.z, r.w}.Rotate(rel);
    Vec3 s = parent_->lossyScale();
    SetLocalPosition(
        {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0, s.z != 0 ? unrotated.z / s.z : 0});
}

void SceneObject::Translate(Vec3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation().Rotate(delta) : delta));
}

void SceneObject::Rotate(Vec3 degrees, Space space) {
    const Quat turn = Quat::FromEuler(degrees);
    if (space == Space::Self)
        SetLocalRotation((localRotation() * turn).Normalized());
    else
        SetRotation((turn * rotation()).Normalized());
}

void SceneObject::LookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
    if (direction.Length() < 1e-6f) return;  // no direction to look in
    SetRotation(Quat::LookRotation(direction, worldUp));
}

}  // namespace engine
