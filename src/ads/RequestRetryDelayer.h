#pragma once
// RequestRetryDelayer: the back-off between failed ad requests. The k-th wait since construction
// or the last Reset lasts 2^min(MaxRetryAttempt, k) seconds (truncated to whole milliseconds), on
// the real clock, so a time scale of 0 does not stop it.
//
// Threading:
// 1. Wait() runs on the main thread only: it waits on the scene's scheduler, which resumes it in
//    step 4 of a frame. A network callback on another thread hands the failure to the main thread
//    (MainThreadQueue) and waits there. Off the main thread it throws InvalidOperationError in
//    debug builds.
// 2. Reset() may be called from any thread (a load succeeding on the network's thread).
#include <atomic>
#include <stop_token>

#include "engine/Task.h"

namespace engine {
class Scheduler;
}

namespace ads {

class RequestRetryDelayer {
public:
    RequestRetryDelayer(int maxRetryAttempt, engine::Scheduler& scheduler);

    // The cap of the exponent, not a cap on the number of retries.
    const int MaxRetryAttempt;

    // Counts the attempt at once, then completes after its delay. A stopped token ends the wait
    // with engine::OperationCanceled.
    engine::Task<> Wait(std::stop_token token = {});
    void Reset();

    // The delay of the given attempt (1 for the first wait), in milliseconds.
    static long long DelayMilliseconds(int maxRetryAttempt, int attempt);
    int retryAttempt() const { return _retryAttempt.load(); }

private:
    engine::Scheduler& scheduler_;
    std::atomic<int> _retryAttempt{0};
};

}  // namespace ads
