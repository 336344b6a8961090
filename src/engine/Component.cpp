#include "engine/Component.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/Scene.h"
#include "engine/ThreadAnnotations.h"
#include "engine/ThreadCheck.h"

namespace engine {

Scene& Component::scene() const { return owner_->scene(); }
const Time& Component::time() const { return scene().time(); }
Input& Component::input() const { return scene().input(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && (kindBits() & kind::Layout)) owner_->MarkLayoutChanged();
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled)
        scene().SendEnable(*this);
    else
        scene().SendDisable(*this);
}

void Component::LayoutInputChanged() {
    if (owner_) owner_->MarkLayoutChanged();
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

namespace {

// Methods called by name, kept beside the components rather than in each: few components have
// any. Components may be made off the main thread (a template built by a tool), hence the lock.
using Methods = std::unordered_map<std::string, std::function<void()>>;
struct MethodTable {
    Mutex mutex;
    std::unordered_map<const Component*, Methods> byComponent GUARDED_BY(mutex);
};
MethodTable& Table() {
    static MethodTable table;
    return table;
}

}  // namespace

Component::~Component() {
    if (!hasMethods_) return;
    MethodTable& t = Table();
    MutexLock lock(t.mutex);
    t.byComponent.erase(this);
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    MethodTable& t = Table();
    MutexLock lock(t.mutex);
    t.byComponent[this][std::move(name)] = std::move(method);
    hasMethods_ = true;
}

std::function<void()>* Component::FindMethod(std::string_view name) {
    if (!hasMethods_) return nullptr;
    MethodTable& t = Table();
    MutexLock lock(t.mutex);
    Methods& methods = t.byComponent[this];
    auto it = methods.find(std::string(name));
    // Map nodes stay put, so the method outlives the lock until it is registered again or its
    // component goes.
    return it == methods.end() ? nullptr : &it->second;
}

void Component::Invoke(std::string_view method, float delaySeconds) { InvokeRepeating(method, delaySeconds, 0); }

void Component::BroadcastMessage(SceneObject& root, std::string_view method) {
    AssertMainThread("Component::BroadcastMessage");
    // The table holds the few components with methods; each is asked whether it is under the root,
    // so that a page of thousands of objects is not walked. The calls run outside the lock: they
    // may register methods or make components.
    std::vector<std::pair<Component*, std::function<void()>>> calls;
    {
        MethodTable& t = Table();
        MutexLock lock(t.mutex);
        for (auto& [component, methods] : t.byComponent) {
            auto* c = const_cast<Component*>(component);
            if (!c->owner_ || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
            auto it = methods.find(std::string(method));
            if (it == methods.end()) continue;
            for (const SceneObject* o = c->owner_; o; o = o->parent())
                if (o == &root) {
                    calls.emplace_back(c, it->second);
                    break;
                }
        }
    }
    std::sort(calls.begin(), calls.end(),
              [](const auto& a, const auto& b) { return a.first->order_ < b.first->order_; });
    for (auto& [component, call] : calls)
        if (component->IsAlive()) call();
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds) {
    auto* fn = FindMethod(method);
    if (!fn) throw ArgumentError("timed call of '" + std::string(method) + "': no such method is registered");
    const double due = time().time + delaySeconds;
    if (intervalSeconds > 0)
        scene().timedCalls().AddRepeating(lifetime(), *fn, due, intervalSeconds);
    else
        scene().timedCalls().Add(lifetime(), OnceCallback<void()>(*fn), due);
}

NextFrameAwaitable Component::NextFrame(std::stop_token token) const {
    return scene().scheduler().NextFrame(std::move(token), lifetime());
}
DelayAwaitable Component::Delay(float seconds, std::stop_token token) const {
    return scene().scheduler().Delay(seconds, std::move(token), lifetime());
}
WaitUntilAwaitable Component::WaitUntil(std::function<bool()> predicate, std::stop_token token) const {
    return scene().scheduler().WaitUntil(std::move(predicate), std::move(token), lifetime());
}

}  // namespace engine
