#pragma once
// Ref<T>: a weak handle to a scene object or component.
//
// Rules:
// 1. Nothing but the scene and parents owns objects; everyone else holds a Ref.
// 2. A Ref reads null from the moment its target is marked for destruction, for good: the flag it
//    watches belongs to that one target and is never reused by another.
// 3. Every use checks it: get() gives nullptr, operator-> throws NullReferenceError.
// Main thread only.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Errors.h"
#include "engine/ThreadCheck.h"

namespace engine {

// Shared between a target and every Ref to it; outlives the target.
struct LifeFlag {
    bool alive = true;
};

// A counted handle to a LifeFlag, one word wide: every watched object and component keeps one,
// and a long list has hundreds of thousands of them. The count is atomic because handles are
// carried (never read) across threads to a hand-off; the flag itself is read and written on the
// main thread only.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(std::nullptr_t) {}
    Lifetime(const Lifetime& other) : block_(other.block_) {
        if (block_) block_->count.fetch_add(1, std::memory_order_relaxed);
    }
    Lifetime(Lifetime&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    Lifetime& operator=(Lifetime other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~Lifetime() {
        // The last handle frees the flag.
        if (block_ && block_->count.fetch_sub(1, std::memory_order_acq_rel) == 1) std::unique_ptr<Block> last(block_);
    }

    // A new flag, alive or already dead.
    static Lifetime Make(bool alive = true) {
        Lifetime life;
        life.block_ = std::make_unique<Block>().release();  // owned by the count from here on
        life.block_->flag.alive = alive;
        return life;
    }

    const LifeFlag* get() const { return block_ ? &block_->flag : nullptr; }
    const LifeFlag* operator->() const { return get(); }
    const LifeFlag& operator*() const { return *get(); }
    explicit operator bool() const { return block_ != nullptr; }
    friend bool operator==(const Lifetime& a, const Lifetime& b) { return a.block_ == b.block_; }
    friend bool operator==(const Lifetime& a, std::nullptr_t) { return a.block_ == nullptr; }

    // For the flag's owner: every handle reads dead from now on.
    void MarkDead() const {
        if (block_) block_->flag.alive = false;
    }

private:
    struct Block {
        LifeFlag flag;
        std::atomic<std::uint32_t> count{1};
    };
    Block* block_ = nullptr;
};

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
        if (!life_) life_ = Lifetime::Make(alive_);
        return life_;
    }

protected:
    void MarkDead() {
        alive_ = false;
        life_.MarkDead();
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
    // A target that is not an Object watches a flag of its own (a WeakFactory's, see there).
    Ref(T* target, Lifetime life) : ptr_(target), life_(target ? std::move(life) : Lifetime{}) {}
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

// A callable that runs `method` on the target of `handle` with the arguments it was bound with
// and then those it is called with, and does nothing once the target is gone: the way to bind a
// member function to a callback that may come after its object (a reply, a timed call, an
// answer). Called on the main thread only, as every Ref read.
template <class T, class Method, class... Bound>
auto BindWeak(Ref<T> handle, Method method, Bound... bound) {
    return [handle = std::move(handle), method, ... bound = std::move(bound)](auto&&... args) mutable {
        if (T* target = handle.get()) (target->*method)(bound..., std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
