#include "platform/sim/SdkThread.h"

#include <exception>

#include "engine/Logger.h"

namespace platform::sim {

// The worker may enter Run at once, which works because worker_ is declared last and the other
// members are already initialized.
SdkThread::SdkThread() : worker_([this] { Run(); }) {}

SdkThread::~SdkThread() {
    {
        engine::MutexLock lock(mutex_);
        stopping_ = true;
    }
    wake_.NotifyAll();
    worker_.join();
}

void SdkThread::Post(double delaySeconds, engine::OnceCallback<void()> job) {
    {
        engine::MutexLock lock(mutex_);
        if (stopping_) return;
        jobs_.emplace(Key{now_ + (delaySeconds > 0 ? delaySeconds : 0), ++sequence_}, std::move(job));
    }
    wake_.NotifyAll();
}

void SdkThread::AdvanceTo(double now) {
    {
        engine::MutexLock lock(mutex_);
        if (now <= now_) return;
        now_ = now;
    }
    wake_.NotifyAll();
}

double SdkThread::now() const {
    engine::MutexLock lock(mutex_);
    return now_;
}

bool SdkThread::WaitUntilIdle(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    engine::MutexLock lock(mutex_);
    while (running_ || HasDueJob())
        if (!idle_.WaitUntil(lock, until)) return !running_ && !HasDueJob();
    return true;
}

void SdkThread::WaitForDueJobs() {
    engine::MutexLock lock(mutex_);
    while (!stopping_ && (running_ || HasDueJob())) idle_.Wait(lock);
}

void SdkThread::Run() {
    engine::MutexLock lock(mutex_);
    for (;;) {
        while (!stopping_ && !HasDueJob()) wake_.Wait(lock);
        if (stopping_) break;
        auto node = jobs_.extract(jobs_.begin());
        running_ = true;
        lock.Unlock();
        try {
            std::move(node.mapped()).Run();
        } catch (...) {
            // A failing callback must not take the SDK's thread down with it.
            engine::ReportUnhandledException(std::current_exception(), "ad network thread");
        }
        // The job's captures die outside the lock: they may post again.
        node = {};
        lock.Lock();
        running_ = false;
        if (!HasDueJob()) idle_.NotifyAll();
    }
    running_ = false;
    idle_.NotifyAll();
}

}  // namespace platform::sim
