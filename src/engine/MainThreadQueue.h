#pragma once
// MainThreadQueue: the only way another thread reaches app code.
//
// Rules:
// 1. Post() may be called from any thread; the action runs on the main thread in step 2 of the
//    next frame, in posting order.
// 2. Drain() locks, swaps the queue out, unlocks, then runs: an action may post again without
//    deadlock, and what it posts runs in the frame after.
// 3. An action posted for a receiver (a Lifetime) is dropped when the receiver is gone by then.
// 4. Shutdown drops what is left; posting after that is a no-op.
#include <vector>

#include "engine/OnceCallback.h"
#include "engine/Ref.h"
#include "engine/ThreadAnnotations.h"

namespace engine {

class Logger;

class MainThreadQueue {
public:
    void Post(OnceCallback<void()> action);
    void Post(Lifetime receiver, OnceCallback<void()> action);
    // Step 2 of a frame. Failures of actions go to the log, and the rest still run.
    void Drain(Logger& log);
    void Shutdown();
    std::size_t pendingCount() const;

private:
    struct Entry {
        Lifetime receiver;
        bool bound;
        OnceCallback<void()> action;
    };
    mutable Mutex mutex_;
    std::vector<Entry> entries_ GUARDED_BY(mutex_);
    bool closed_ GUARDED_BY(mutex_) = false;
};

}  // namespace engine
