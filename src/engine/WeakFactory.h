#pragma once
// WeakFactory: gives out weak handles to the object that holds it, for the callbacks and
// hand-offs that may arrive after that object is gone. A handle is an engine::Lifetime: it reads
// dead once the factory is destroyed, and whoever runs a callback for it checks it first (as the
// MainThreadQueue and the SDKs' hand-offs do).
//
// Rules:
// 1. Declare it as the owner's last member: members are destroyed in reverse order, so the
//    handles read dead before any other member is torn down.
// 2. Handles are made and checked on the main thread; other threads only carry them to a
//    hand-off, unread.
#include "engine/Ref.h"

namespace engine {

class WeakFactory {
public:
    WeakFactory() = default;
    ~WeakFactory() { life_.MarkDead(); }
    WeakFactory(const WeakFactory&) = delete;
    WeakFactory& operator=(const WeakFactory&) = delete;

    Lifetime GetLifetime() const { return life_; }

private:
    Lifetime life_ = Lifetime::Make();
};

}  // namespace engine
