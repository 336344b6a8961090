#include "engine/Component.h"

#include "engine/Scene.h"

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

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    if (!methods_) methods_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
    (*methods_)[std::move(name)] = std::move(method);
}

std::function<void()>* Component::FindMethod(std::string_view name) {
    if (!methods_) return nullptr;
    auto it = methods_->find(std::string(name));
    return it == methods_->end() ? nullptr : &it->second;
}

void Component::Invoke(std::string_view method, float delaySeconds) { InvokeRepeating(method, delaySeconds, 0); }

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds) {
    auto* fn = FindMethod(method);
    if (!fn) throw ArgumentError("timed call of '" + std::string(method) + "': no such method is registered");
    const double due = time().time + delaySeconds;
    if (intervalSeconds > 0)
        scene().timedCalls().AddRepeating(lifetime(), *fn, due, intervalSeconds);
    else
        scene().timedCalls().Add(lifetime(), OnceCallback(*fn), due);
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
