#pragma once
// SdkThread: the worker thread on which the simulated first network runs its work and raises its
// callbacks, as a phone SDK does on a thread of its own.
//
// Threading:
// 1. Post, AdvanceTo, now and the waits may be called from any thread but the worker's.
// 2. Jobs run one at a time on the worker, in order of their due time (posting order for equal
//    times). A job may post further jobs.
// 3. Due times are on the app's clock, which the main thread feeds in through AdvanceTo once a
//    frame; so a manual clock drives the simulated latency as deterministically as the frames.
// 4. The destructor stops the worker after the job that runs; jobs not yet run are dropped.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <thread>
#include <utility>

#include "engine/OnceCallback.h"
#include "engine/ThreadAnnotations.h"

namespace platform::sim {

class SdkThread {
public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Runs `job` on the worker once the clock has reached now() + delaySeconds.
    void Post(double delaySeconds, engine::OnceCallback<void()> job);
    void AdvanceTo(double now);
    double now() const;

    // Blocks until no job is due and none is running, or until `limit` has passed; true when idle.
    bool WaitUntilIdle(std::chrono::milliseconds limit);
    // Blocks until every job due by now() has run, those they post for the same time included.
    // Not from a job (it would wait for itself).
    void WaitForDueJobs();
    bool IsWorkerThread() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    using Key = std::pair<double, std::uint64_t>;  // due time, posting sequence
    bool HasDueJob() const REQUIRES(mutex_) { return !jobs_.empty() && jobs_.begin()->first.first <= now_; }
    void Run();

    mutable engine::Mutex mutex_;
    engine::CondVar wake_;
    engine::CondVar idle_;
    std::map<Key, engine::OnceCallback<void()>> jobs_ GUARDED_BY(mutex_);
    std::uint64_t sequence_ GUARDED_BY(mutex_) = 0;
    double now_ GUARDED_BY(mutex_) = 0;
    bool running_ GUARDED_BY(mutex_) = false;
    bool stopping_ GUARDED_BY(mutex_) = false;
    std::thread worker_;
};

}  // namespace platform::sim
