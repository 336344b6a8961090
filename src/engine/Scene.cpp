#include "engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/DiContainer.h"
#include "engine/Logger.h"
#include "engine/ThreadCheck.h"

namespace engine {

template <class F>
void Scene::Guard(const char* where, F&& f) {
    try {
        f();
    } catch (...) {
        services_.log.Exception(std::current_exception(), where);
    }
}

Scene::Scene(SceneServices services, std::string name)
    : services_(services), name_(std::move(name)), scheduler_(services.time, services.clock) {}

Scene::~Scene() {
    for (auto& root : roots_) Destroy(*root);
    FlushDestroyed();
    scheduler_.Shutdown();
}

void Scene::LoadScene(const std::string& name) {
    requestedScene_ = name;
    if (sceneLoader_) sceneLoader_(name);
}

SceneObject& Scene::CreateRoot(std::string_view name) {
    roots_.push_back(std::make_unique<SceneObject>(*this, nullptr, name));
    return *roots_.back();
}

SceneObject* Scene::Find(std::string_view name) const {
    for (auto& r : roots_)
        if (auto* o = r->Find(name)) return o;
    return nullptr;
}

// --- building -------------------------------------------------------------------------------

void Scene::Compose(const std::function<void(Scene&)>& build, DiContainer* di) {
    const std::size_t start = pendingBuild_.size();
    ++building_;
    try {
        build(*this);
    } catch (...) {
        --building_;
        throw;
    }
    --building_;
    if (di) di->RunInstallers();
    FinishBuild(start, di);
}

SceneObject& Scene::Instantiate(const Template& templ, SceneObject& parent, DiContainer* di) {
    return Build(templ, &parent, di);
}

SceneObject& Scene::InstantiateRoot(const Template& templ, DiContainer* di) { return Build(templ, nullptr, di); }

SceneObject& Scene::Build(const Template& templ, SceneObject* parent, DiContainer* di) {
    if (!templ) throw NullReferenceError("instantiated a template that is not set");
    const std::size_t start = pendingBuild_.size();
    ++building_;
    SceneObject* root = nullptr;
    try {
        root = parent ? &parent->AddChild(templ.name) : &CreateRoot(templ.name);
        templ.build(*root);
    } catch (...) {
        --building_;
        throw;
    }
    --building_;
    FinishBuild(start, di);
    return *root;
}

void Scene::FinishBuild(std::size_t start, DiContainer* di) {
    // Injection first, for every new component, before any of them runs its creation step.
    if (di) {
        for (std::size_t i = start; i < pendingBuild_.size(); ++i) {
            auto& p = pendingBuild_[i];
            if (p.constructed || !p.component->IsAlive()) continue;
            p.constructed = true;
            Guard("Construct", [&] { di->Inject(*p.component); });
        }
    }
    if (building_ > 0) return;  // an enclosing build wakes them all at its end
    auto batch = std::vector<Pending>(pendingBuild_.begin() + static_cast<std::ptrdiff_t>(start), pendingBuild_.end());
    pendingBuild_.resize(start);
    for (auto& p : batch) p.component->waitingForBuild_ = false;
    for (auto& p : batch) {
        Component& c = *p.component;
        if (c.IsAlive() && !c.awoken_ && c.sceneObject().activeInHierarchy()) RunAwake(c);
    }
}

// --- lifecycle ------------------------------------------------------------------------------

void Scene::OnAttached(Component& c) {
    c.order_ = ++created_;
    if (building_ > 0) {
        c.waitingForBuild_ = true;
        pendingBuild_.push_back({&c, false});
    } else if (c.sceneObject().activeInHierarchy()) {
        RunAwake(c);
    }
}

void Scene::RunAwake(Component& c) {
    c.awoken_ = true;
    pendingStart_.push_back(&c);
    Guard("Awake", [&] { c.Awake(); });
    if (c.IsAlive() && c.isActiveAndEnabled()) SendEnable(c);
}

void Scene::SendEnable(Component& c) {
    if (c.enabledCallbackSent_) return;
    c.enabledCallbackSent_ = true;
    if (c.startParked_) {
        c.startParked_ = false;
        pendingStart_.push_back(&c);
    }
    if (c.updateParked_) {
        c.updateParked_ = false;
        if (!c.inUpdates_) resumed_.push_back(&c);
    }
    Guard("OnEnable", [&] { c.OnEnable(); });
}

void Scene::SendDisable(Component& c) {
    if (!c.enabledCallbackSent_) return;
    c.enabledCallbackSent_ = false;
    Guard("OnDisable", [&] { c.OnDisable(); });
}

void Scene::OnActiveChanged(SceneObject& object, bool active) {
    // Copy: a callback may add components to this object.
    std::vector<Component*> comps;
    for (auto& c : object.components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!c->IsAlive()) continue;
        if (active) {
            if (!c->awoken_) {
                if (!c->waitingForBuild_) RunAwake(*c);
            } else if (c->enabled_) {
                SendEnable(*c);
            }
        } else {
            SendDisable(*c);
        }
    }
}

void Scene::RunStartsAndUpdates() {
    // Starts of the components woken before this pass; those not active yet wait for a later one.
    auto starting = std::exchange(pendingStart_, {});
    for (Component* c : starting) {
        if (!c->IsAlive() || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            // Parked until it is enabled: a hidden page of thousands is not looked at every frame.
            c->startParked_ = true;
            continue;
        }
        c->started_ = true;
        AddToUpdates(*c);
        Guard("Start", [&] { c->Start(); });
    }
    // Those shown again since the last pass come back in their places.
    for (Component* c : std::exchange(resumed_, {}))
        if (c->IsAlive() && !c->inUpdates_) AddToUpdates(*c);
    // Only what was in the list when the pass began: a component that an Update adds is started at
    // the next pass and updates from then on, so no component updates in the pass that made it.
    const std::size_t count = updating_.size();
    bool idle = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (!c->IsAlive()) continue;
        if (!c->isActiveAndEnabled()) {
            // Out of the list until it is enabled again, so hidden objects cost no frame anything.
            c->updateParked_ = true;
            idle = true;
            continue;
        }
        Guard("Update", [&] { c->Update(); });
        idle = idle || !c->updates_;
    }
    if (idle) {
        std::erase_if(updating_, [](Component* c) {
            const bool out = !c->updates_ || c->updateParked_;
            if (out) c->inUpdates_ = false;
            return out;
        });
        // A page of thousands of entries passes through here once; most of them never update.
        if (updating_.capacity() > 2 * updating_.size() + 1024) updating_.shrink_to_fit();
    }
}

void Scene::AddToUpdates(Component& c) {
    // Starts come in creation order nearly always; the search handles the rest.
    auto at = std::upper_bound(updating_.begin(), updating_.end(), c.order_,
                               [](std::uint64_t order, const Component* other) { return order < other->order_; });
    updating_.insert(at, &c);
    c.inUpdates_ = true;
}

// --- destruction ----------------------------------------------------------------------------

void Scene::Destroy(SceneObject& object) {
    AssertMainThread("Scene::Destroy");
    if (object.markedForDestroy_) return;
    MarkSubtree(object);
    destroyObjects_.push_back(&object);
}

void Scene::MarkSubtree(SceneObject& object) {
    object.markedForDestroy_ = true;
    object.MarkDead();
    for (auto& c : object.components_) c->MarkDead();
    for (auto& child : object.children_) MarkSubtree(*child);
}

void Scene::TearDown(Component& c) {
    if (!c.awoken_) return;
    SendDisable(c);
    Guard("OnDestroy", [&] { c.OnDestroy(); });
}

void Scene::TearDown(SceneObject& object) {
    // Children first, then the object's own components, each in reverse order.
    for (auto it = object.children_.rbegin(); it != object.children_.rend(); ++it) TearDown(**it);
    for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) TearDown(**it);
}

void Scene::FlushDestroyed() {
    // Removal comes last in the frame so that nothing that ran in this frame finds a hole where
    // an object was: until here, marked objects are only unreachable through Refs.
    while (!destroyObjects_.empty()) {
        auto objects = std::exchange(destroyObjects_, {});
        // Only the topmost marked objects are removed; their subtrees go with them. Decide this
        // before anything is freed.
        std::erase_if(objects, [](SceneObject* o) { return o->parent_ && o->parent_->markedForDestroy_; });
        for (SceneObject* o : objects) TearDown(*o);
        std::erase_if(pendingStart_, [](Component* c) { return !c->IsAlive(); });
        std::erase_if(updating_, [](Component* c) { return !c->IsAlive(); });
        std::erase_if(resumed_, [](Component* c) { return !c->IsAlive(); });
        // Each list of siblings is swept once, however many of a long list leave in one frame. Only
        // these go: one destroyed by their callbacks is torn down in the next round first.
        std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
        for (SceneObject* o : objects) {
            o->MarkEnclosingGroupsChanged();
            lists.push_back(o->parent_ ? &o->parent_->children_ : &roots_);
        }
        std::sort(lists.begin(), lists.end());
        lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
        const std::unordered_set<const SceneObject*> leaving(objects.begin(), objects.end());
        for (auto* siblings : lists)
            std::erase_if(*siblings, [&](const std::unique_ptr<SceneObject>& p) { return leaving.contains(p.get()); });
    }
}

// --- free functions ---------------------------------------------------------------------------

SceneObject& Instantiate(const Template& templ, SceneObject& parent) {
    return parent.scene().Instantiate(templ, parent, nullptr);
}

}  // namespace engine
