#pragma once
// Ref<T>: a weak handle to a scene object or component.
//
// Rules:
// 1. Nothing but the scene and parents owns objects; everyone else holds a Ref.
// 2. A Ref reads null from the moment its target is marked for destruction, for good: the flag it
//    watches belongs to that one target and is never reused by another.
// 3. Every use checks it: get() gives nullptr, operator-> throws NullReferenceError.
// Main thread only.
#include <memory>
#include <type_traits>

#include "engine/Errors.h"
#include "engine/ThreadCheck.h"

namespace engine {

// Shared between a target and every Ref to it; outlives the target.
struct LifeFlag {
    bool alive = true;
};
using Lifetime = std::shared_ptr<const LifeFlag>;

// Base of everything a Ref can point at. The shared flag is made when something first asks for
// it: most objects and components are never watched, and a flag of their own would cost each of
// them a heap block.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { MarkDead(); }

    bool IsAlive() const { return alive_; }
    const Lifetime& lifetime() const {
        if (!life_) life_ = std::make_shared<LifeFlag>(LifeFlag{alive_});
        return life_;
    }

protected:
    void MarkDead() {
        alive_ = false;
        // The flag is made here, never shared as const from the start, so writing it is sound.
        if (life_) const_cast<LifeFlag&>(*life_).alive = false;
    }
    friend class Scene;
    friend class SceneObject;

private:
    mutable Lifetime life_;
    bool alive_ = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifetime() : Lifetime{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.get()), life_(ptr_ ? other.lifetime() : Lifetime{}) {}

    T* get() const {
#ifndef NDEBUG
        AssertMainThread("Ref::get");
#endif
        return life_ && life_->alive ? ptr_ : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    const Lifetime& lifetime() const { return life_; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T& Deref() const {
        T* p = get();
        if (!p) throw NullReferenceError("the object behind this reference has been destroyed or was never set");
        return *p;
    }

    T* ptr_ = nullptr;
    Lifetime life_;
};

}  // namespace engine
