#pragma once
// WeakFactory: the weak handles of an object that is not a scene object or component, for the
// callbacks and hand-offs that may arrive after that object is gone. The app has one weak handle:
// an engine::Lifetime (the flag), with engine::Ref<T> as the typed handle over it. A scene object
// or component is an engine::Object, which owns its flag; anything else holds a WeakFactory,
// which owns one for it. A handle reads dead once the factory is destroyed, and whoever runs a
// callback for it checks it first (as the MainThreadQueue and the SDKs' hand-offs do, and as
// engine::BindWeak does).
//
// Rules:
// 1. Declare it as the owner's last member: members are destroyed in reverse order, so the
//    handles read dead before any other member is torn down.
// 2. Handles may be made and carried on any thread; they are read (a Ref's get, a Lifetime's
//    flag) on the main thread only.
#include "engine/Ref.h"

namespace engine {

class WeakFactory {
public:
    WeakFactory() = default;
    ~WeakFactory() { life_.MarkDead(); }
    WeakFactory(const WeakFactory&) = delete;
    WeakFactory& operator=(const WeakFactory&) = delete;

    Lifetime GetLifetime() const { return life_; }
    // The typed handle to `owner`, the object holding this factory.
    template <class T>
    Ref<T> GetRef(T* owner) const {
        return Ref<T>(owner, life_);
    }

private:
    Lifetime life_ = Lifetime::Make();
};

}  // namespace engine
