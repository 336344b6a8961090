#pragma once
// A callback that runs at most once and is used up by running it: timed calls, tween completions,
// posted actions and answers that must come once.
#include <functional>
#include <utility>

namespace engine {

class OnceCallback {
public:
    OnceCallback() = default;
    template <class F>
        requires std::is_invocable_v<F&>
    OnceCallback(F f) : fn_(std::move(f)) {}

    explicit operator bool() const { return static_cast<bool>(fn_); }

    // Runs the callback (if any) and leaves this empty, also when the callback throws.
    void Run() {
        auto fn = std::move(fn_);
        fn_ = nullptr;
        if (fn) fn();
    }

private:
    std::function<void()> fn_;
};

}  // namespace engine
