/*
 * Keeps suspended waits in one list until they are over. The factory methods fill in a wait state
 * that lives inside the awaitable; suspending passes its address and the coroutine handle to Add.
 * ResumeReady picks out the waits that are over and stores an exception in the state of those that
 * fail. The resumed routine meets that exception in await_resume, so success and failure take the
 * same way back, and Shutdown ends the remaining waits by that route too.
 */
#include "engine/Scheduler.h"

#include <utility>

#include "engine/Clock.h"
#include "engine/Errors.h"
#include "engine/ThreadCheck.h"

namespace engine {

namespace {
// What a finished wait hands back to the routine: nothing, or the reason it was cut short.
void Finish(detail::WaitState& s) {
    if (s.error) std::rethrow_exception(std::exchange(s.error, nullptr));
}
// A predicate that is already true never reaches ResumeReady, so WaitUntil makes these checks
// itself before it suspends. The other waits always suspend and are checked there.
void FailIfStoppedAlready(detail::WaitState& s) {
    if (s.token.stop_requested()) throw OperationCanceled("the wait was cancelled");
    if (s.owner && !s.owner->alive) throw OperationCanceled("the component that waits has been destroyed");
}
}  // namespace

void NextFrameAwaitable::await_suspend(std::coroutine_handle<> h) { state_.scheduler->Add(h, &state_); }
void NextFrameAwaitable::await_resume() { Finish(state_); }
void DelayAwaitable::await_suspend(std::coroutine_handle<> h) { state_.scheduler->Add(h, &state_); }
void DelayAwaitable::await_resume() { Finish(state_); }

bool WaitUntilAwaitable::await_ready() {
    FailIfStoppedAlready(state_);
    return state_.predicate();
}
void WaitUntilAwaitable::await_suspend(std::coroutine_handle<> h) { state_.scheduler->Add(h, &state_); }
void WaitUntilAwaitable::await_resume() { Finish(state_); }

Scheduler::~Scheduler() { Shutdown(); }

NextFrameAwaitable Scheduler::NextFrame(std::stop_token token, Lifetime owner) {
    AssertMainThread("Scheduler::NextFrame");
    return NextFrameAwaitable(MakeState(detail::WaitState::Kind::NextFrame, std::move(token), std::move(owner)));
}

DelayAwaitable Scheduler::Delay(float seconds, std::stop_token token, Lifetime owner) {
    AssertMainThread("Scheduler::Delay");
    auto s = MakeState(detail::WaitState::Kind::GameDelay, std::move(token), std::move(owner));
    // The deadline counts from this call, not from the co_await: at time 12, Delay(1.5) is due at
    // 13.5 even if awaited later.
    s.due = time_.time + seconds;
    return DelayAwaitable(std::move(s));
}

DelayAwaitable Scheduler::DelayRealtime(double seconds, std::stop_token token, Lifetime owner) {
    AssertMainThread("Scheduler::DelayRealtime");
    auto s = MakeState(detail::WaitState::Kind::RealDelay, std::move(token), std::move(owner));
    s.due = clock_.Now() + seconds;
    return DelayAwaitable(std::move(s));
}

WaitUntilAwaitable Scheduler::WaitUntil(std::function<bool()> predicate, std::stop_token token, Lifetime owner) {
    AssertMainThread("Scheduler::WaitUntil");
    auto s = MakeState(detail::WaitState::Kind::Until, std::move(token), std::move(owner));
    s.predicate = std::move(predicate);
    return WaitUntilAwaitable(std::move(s));
}

// The state must stay at its address until the handle is resumed, since only the pointer is kept.
void Scheduler::Add(std::coroutine_handle<> h, detail::WaitState* state) {
    AssertMainThread("Scheduler::Add");
    if (shuttingDown_) {
        state->error = std::make_exception_ptr(OperationCanceled("the scene is shutting down"));
        h.resume();
        return;
    }
    waiters_.push_back({h, state, time_.frameCount});
}

void Scheduler::ResumeReady() {
    // Only the waits that were there when the pass began; resuming may add more at the end.
    const std::size_t count = waiters_.size();
    const double now = clock_.Now();
    std::vector<std::coroutine_handle<>> ready;
    // Survivors move down in place: with five waits and the second and fourth over, kept ends at 3
    // and slots 3 and 4 are erased.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a predicate may start a wait and make the vector reallocate.
        Waiter w = waiters_[i];
        detail::WaitState& s = *w.state;
        bool done = false;
        // Cancellation is tested before the deadline, so a wait that is both stopped and due
        // fails.
        if (s.token.stop_requested()) {
            s.error = std::make_exception_ptr(OperationCanceled("the wait was cancelled"));
            done = true;
        } else if (s.owner && !s.owner->alive) {
            s.error = std::make_exception_ptr(OperationCanceled("the component that waits has been destroyed"));
            done = true;
        } else {
            switch (s.kind) {
                case detail::WaitState::Kind::NextFrame:
                    done = w.frame < time_.frameCount;
                    break;
                case detail::WaitState::Kind::GameDelay:
                    // The frame test makes a zero delay begun in frame 10 wait for frame 11.
                    done = w.frame < time_.frameCount && time_.time >= s.due;
                    break;
                case detail::WaitState::Kind::RealDelay:
                    done = w.frame < time_.frameCount && now >= s.due;
                    break;
                case detail::WaitState::Kind::Until:
                    if (w.frame < time_.frameCount) {
                        try {
                            done = s.predicate();
                        } catch (...) {
                            // Handed to the waiting routine rather than thrown out of the pass,
                            // which still has other waits to look at.
                            s.error = std::current_exception();
                            done = true;
                        }
                    }
                    break;
            }
        }
        if (done)
            ready.push_back(w.handle);
        else
            waiters_[kept++] = w;
    }
    // Keep the waits added after the pass began, then resume the ready ones in their order.
    waiters_.erase(waiters_.begin() + static_cast<std::ptrdiff_t>(kept),
                   waiters_.begin() + static_cast<std::ptrdiff_t>(count));
    for (auto h : ready) h.resume();
}

void Scheduler::Shutdown() {
    // Set first, so a routine that catches the exception and waits again fails at once in Add
    // instead of refilling the list.
    shuttingDown_ = true;
    while (!waiters_.empty()) {
        auto pending = std::move(waiters_);
        waiters_.clear();
        for (auto& w : pending) {
            w.state->error = std::make_exception_ptr(OperationCanceled("the scene is shutting down"));
            w.handle.resume();
        }
    }
}

}  // namespace engine
