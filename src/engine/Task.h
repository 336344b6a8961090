#pragma once
// Task<T>: the app's coroutine type.
//
// Rules:
// 1. A task starts eagerly: everything up to its first suspension runs inside the call that
//    created it.
// 2. Awaiting a finished task returns at once; awaiting a running one resumes the awaiter when it
//    finishes (symmetric transfer, on the main thread).
// 3. A task nobody awaits is detached with Forget() (or by dropping it): it runs on, frees itself
//    when it ends, and a failure that leaves it goes to the unhandled-exception log.
// 4. All suspensions resume on the main thread, in step 4 of a frame (see Scheduler).
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/Errors.h"
#include "engine/Logger.h"

namespace engine {

template <class T>
class Task;

namespace detail {

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    bool errorObserved = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskPromiseBase& p = h.promise();
            if (p.continuation) return p.continuation;
            if (p.detached) {
                if (p.error) ReportUnhandledException(p.error, "detached task");
                h.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsCompleted() const { return handle_ && handle_.done(); }
    bool IsFaulted() const { return IsCompleted() && handle_.promise().error; }

    // The result of a finished task; rethrows its failure.
    T Result() const {
        if (!IsCompleted()) throw InvalidOperationError("the task has not finished yet");
        auto& p = handle_.promise();
        if (p.error) {
            p.errorObserved = true;
            std::rethrow_exception(p.error);
        }
        if constexpr (!std::is_void_v<T>) return *p.value;
    }

    // Lets the task run on with nobody waiting for it.
    void Forget() { Release(); }

    auto operator co_await() && noexcept { return Awaiter{handle_}; }
    auto operator co_await() & noexcept { return Awaiter{handle_}; }

private:
    struct Awaiter {
        Handle h;
        bool await_ready() const noexcept { return !h || h.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept { h.promise().continuation = awaiting; }
        T await_resume() {
            if (!h) throw InvalidOperationError("awaited an empty task");
            auto& p = h.promise();
            if (p.error) {
                p.errorObserved = true;
                std::rethrow_exception(p.error);
            }
            if constexpr (!std::is_void_v<T>) return std::move(*p.value);
        }
    };

    void Release() {
        if (!handle_) return;
        auto& p = handle_.promise();
        if (handle_.done()) {
            // A failure nobody looked at must not vanish.
            if (p.error && !p.errorObserved) ReportUnhandledException(p.error, "detached task");
            handle_.destroy();
        } else {
            p.continuation = nullptr;
            p.detached = true;
        }
        handle_ = {};
    }

    Handle handle_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace engine
