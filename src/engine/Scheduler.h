#pragma once
// Scheduler: where suspended tasks wait until their frame comes.
//
// Rules:
// 1. Every wait resumes on the main thread in step 4 of a frame, never inside the call that
//    started it (WaitUntil with a predicate already true does not suspend at all).
// 2. Each wait says its clock: NextFrame and Delay run on game time (they stand still at a time
//    scale of 0), DelayRealtime on the real clock.
// 3. A wait whose stop_token is stopped, or whose owner (a component's lifetime) is gone, resumes
//    by throwing OperationCanceled.
// 4. Shutdown() fails every pending wait with OperationCanceled so that no routine is lost silently.
// Main thread only.
#include <coroutine>
#include <exception>
#include <functional>
#include <stop_token>
#include <vector>

#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

class Scheduler;

namespace detail {
struct WaitState {
    enum class Kind { NextFrame, GameDelay, RealDelay, Until };
    Kind kind = Kind::NextFrame;
    Scheduler* scheduler = nullptr;
    std::stop_token token;
    Lifetime owner;  // empty: not bound to a component
    double due = 0;
    std::function<bool()> predicate;
    std::exception_ptr error;  // set when the wait ends by failing
};
}  // namespace detail

class NextFrameAwaitable {
public:
    explicit NextFrameAwaitable(detail::WaitState s) : state_(std::move(s)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume();

private:
    detail::WaitState state_;
};

class DelayAwaitable {
public:
    explicit DelayAwaitable(detail::WaitState s) : state_(std::move(s)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume();

private:
    detail::WaitState state_;
};

class WaitUntilAwaitable {
public:
    explicit WaitUntilAwaitable(detail::WaitState s) : state_(std::move(s)) {}
    bool await_ready();
    void await_suspend(std::coroutine_handle<> h);
    void await_resume();

private:
    detail::WaitState state_;
};

class Scheduler {
public:
    Scheduler(const Time& time, const class Clock& clock) : time_(time), clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    NextFrameAwaitable NextFrame(std::stop_token token = {}, Lifetime owner = {});
    DelayAwaitable Delay(float seconds, std::stop_token token = {}, Lifetime owner = {});
    DelayAwaitable DelayRealtime(double seconds, std::stop_token token = {}, Lifetime owner = {});
    WaitUntilAwaitable WaitUntil(std::function<bool()> predicate, std::stop_token token = {}, Lifetime owner = {});

    // Step 4 of a frame: resumes every wait that is over. Waits started during this pass are
    // looked at from the next frame on.
    void ResumeReady();
    void Shutdown();
    std::size_t pendingCount() const { return waiters_.size(); }
    // The real clock that DelayRealtime waits on.
    const Clock& clock() const { return clock_; }

private:
    friend class NextFrameAwaitable;
    friend class DelayAwaitable;
    friend class WaitUntilAwaitable;
    struct Waiter {
        std::coroutine_handle<> handle;
        detail::WaitState* state;
        long frame;  // frame in which the wait began
    };
    void Add(std::coroutine_handle<> h, detail::WaitState* state);
    detail::WaitState MakeState(detail::WaitState::Kind kind, std::stop_token token, Lifetime owner) {
        detail::WaitState s;
        s.kind = kind;
        s.scheduler = this;
        s.token = std::move(token);
        s.owner = std::move(owner);
        return s;
    }

    const Time& time_;
    const Clock& clock_;
    std::vector<Waiter> waiters_;
    bool shuttingDown_ = false;
};

}  // namespace engine
