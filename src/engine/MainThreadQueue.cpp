#include "engine/MainThreadQueue.h"

#include "engine/Logger.h"

namespace engine {

void MainThreadQueue::Post(OnceCallback<void()> action) {
    MutexLock lock(mutex_);
    if (!closed_) entries_.push_back({{}, false, std::move(action)});
}

void MainThreadQueue::Post(Lifetime receiver, OnceCallback<void()> action) {
    MutexLock lock(mutex_);
    if (!closed_) entries_.push_back({std::move(receiver), true, std::move(action)});
}

void MainThreadQueue::Drain(Logger& log) {
    std::vector<Entry> batch;
    {
        MutexLock lock(mutex_);
        batch.swap(entries_);
    }
    for (auto& e : batch) {
        if (e.bound && !(e.receiver && e.receiver->alive)) continue;
        try {
            std::move(e.action).Run();
        } catch (...) {
            log.Exception(std::current_exception(), "main-thread action");
        }
    }
}

void MainThreadQueue::Shutdown() {
    std::vector<Entry> dropped;
    MutexLock lock(mutex_);
    closed_ = true;
    dropped.swap(entries_);
}

std::size_t MainThreadQueue::pendingCount() const {
    MutexLock lock(mutex_);
    return entries_.size();
}

}  // namespace engine
