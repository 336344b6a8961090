/*
 * Computes a growing delay from a shared attempt counter and waits it out on the scheduler. Wait
 * raises the counter and Reset clears it, so the delays grow only across failures with no success
 * between them.
 */
#include "ads/RequestRetryDelayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Scheduler.h"
#include "engine/ThreadCheck.h"

namespace ads {

namespace {
// A free coroutine, not a member: its frame holds the delay by value and the scheduler by
// reference, so the scheduler must outlive the wait.
engine::Task<> WaitMilliseconds(engine::Scheduler& scheduler, long long milliseconds, std::stop_token token) {
    co_await scheduler.DelayRealtime(static_cast<double>(milliseconds) / 1000.0, std::move(token));
}
}  // namespace

RequestRetryDelayer::RequestRetryDelayer(int maxRetryAttempt, engine::Scheduler& scheduler)
    : MaxRetryAttempt(maxRetryAttempt), scheduler_(scheduler) {}

long long RequestRetryDelayer::DelayMilliseconds(int maxRetryAttempt, int attempt) {
    // With a cap of 6, attempts 1, 2 and 3 give 2000, 4000 and 8000 ms; attempt 7 stays at 64000.
    const int n = std::min(maxRetryAttempt, attempt);
    return static_cast<long long>(std::pow(2.0, n) * 1000.0);
}

engine::Task<> RequestRetryDelayer::Wait(std::stop_token token) {
    engine::AssertMainThread("RequestRetryDelayer::Wait");
    // Wait is a plain function, so the count goes up at the call itself, before the task is
    // awaited.
    const int attempt = ++_retryAttempt;
    // The frame does not touch `this` after this point, so an owner gone mid-wait is harmless.
    return WaitMilliseconds(scheduler_, DelayMilliseconds(MaxRetryAttempt, attempt), std::move(token));
}

// A wait already under way keeps its length; only the next one starts again from attempt 1.
void RequestRetryDelayer::Reset() { _retryAttempt.store(0); }

}  // namespace ads
