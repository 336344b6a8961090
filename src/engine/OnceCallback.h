#pragma once
// OnceCallback<R(Args...)>: a callback that runs at most once and is used up by running it: timed
// calls, tween completions, the replies of work handed to a worker, and answers that must come
// once (an ad show's result, a consent step's answer). It is move-only, so it has one holder at a
// time, and it runs only as an rvalue (`std::move(callback).Run(result)`), which says at the call
// that it is gone afterwards.
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class OnceCallback;

template <class R, class... Args>
class OnceCallback<R(Args...)> {
public:
    OnceCallback() = default;
    OnceCallback(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, OnceCallback> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) OnceCallback(F&& f) {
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

    // Runs the callback and leaves this empty, also when the callback throws. An empty callback
    // does nothing (and, for a result other than void, gives a value-initialized one).
    R Run(Args... args) && {
        const std::unique_ptr<Callable> fn = std::move(fn_);
        if (fn) return fn->Call(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual R Call(Args... args) = 0;
    };
    template <class F>
    struct Holder final : Callable {
        explicit Holder(F f) : f(std::move(f)) {}
        R Call(Args... args) override { return f(std::forward<Args>(args)...); }
        F f;
    };

    std::unique_ptr<Callable> fn_;
};

}  // namespace engine
