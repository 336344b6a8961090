/*
 * Runs posted jobs on one worker, ordered by a clock that moves only through AdvanceTo. Posting,
 * advancing and stopping wake the worker, which signals idle_ once nothing is due.
 */
#include "platform/sim/SdkThread.h"

#include <exception>

#include "engine/Logger.h"

namespace platform::sim {

// The worker may enter Run at once, which works because worker_ is declared last and the other
// members are already initialized.
SdkThread::SdkThread() : worker_([this] { Run(); }) {}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SdkThread::Post(double delaySeconds, std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // At clock 10 a delay of 2 gives the key 12; the sequence number keeps equal times
        // distinct and in posting order.
        jobs_.emplace(Key{now_ + (delaySeconds > 0 ? delaySeconds : 0), ++sequence_}, std::move(job));
    }
    wake_.notify_all();
}

void SdkThread::AdvanceTo(double now) {
    {
        std::lock_guard lock(mutex_);
        if (now <= now_) return;
        now_ = now;
    }
    wake_.notify_all();
}

double SdkThread::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

bool SdkThread::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return !running_ && !HasDueJob(); });
}

void SdkThread::WaitForDueJobs() {
    std::unique_lock lock(mutex_);
    // Stopping also ends this wait, since jobs still due are then dropped and would never run.
    idle_.wait(lock, [this] { return stopping_ || (!running_ && !HasDueJob()); });
}

void SdkThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || HasDueJob(); });
        if (stopping_) break;
        // Extracting the node lets the job run unlocked, so it can post without deadlocking.
        auto node = jobs_.extract(jobs_.begin());
        running_ = true;
        lock.unlock();
        try {
            node.mapped()();
        } catch (...) {
            // A failing callback must not take the SDK's thread down with it.
            engine::ReportUnhandledException(std::current_exception(), "ad network thread");
        }
        // The job's captures die outside the lock: they may post again.
        node = {};
        lock.lock();
        running_ = false;
        if (!HasDueJob()) idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
}

}  // namespace platform::sim
