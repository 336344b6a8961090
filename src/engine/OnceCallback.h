#pragma once
// OnceCallback: a callback that runs at most once and is used up by running it: timed calls,
// tween completions and answers that must come once. It is move-only, so it has one holder at a
// time, and it runs only as an rvalue (`std::move(callback).Run()`), which says at the call that
// it is gone afterwards.
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class OnceCallback {
public:
    OnceCallback() = default;
    OnceCallback(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, OnceCallback> && std::is_invocable_v<std::decay_t<F>&>)
        OnceCallback(F&& f) {
        // An empty function or null pointer makes an empty callback, not one that fails when run.
        if constexpr (std::is_constructible_v<bool, const std::decay_t<F>&>)
            if (!static_cast<bool>(f)) return;
        fn_ = std::make_unique<Holder<std::decay_t<F>>>(std::forward<F>(f));
    }

    OnceCallback(OnceCallback&&) noexcept = default;
    OnceCallback& operator=(OnceCallback&&) noexcept = default;
    OnceCallback(const OnceCallback&) = delete;
    OnceCallback& operator=(const OnceCallback&) = delete;

    explicit operator bool() const { return static_cast<bool>(fn_); }

    // Runs the callback (if any) and leaves this empty, also when the callback throws.
    void Run() && {
        const std::unique_ptr<Callable> fn = std::move(fn_);
        if (fn) fn->Call();
    }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual void Call() = 0;
    };
    template <class F>
    struct Holder final : Callable {
        explicit Holder(F f) : f(std::move(f)) {}
        void Call() override { f(); }
        F f;
    };

    std::unique_ptr<Callable> fn_;
};

}  // namespace engine
