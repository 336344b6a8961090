/*
 * Forwards actions to whichever main-thread queue is currently attached, with one mutex guarding
 * the pointer.
 */
#include "platform/sim/MainThreadHandoff.h"

namespace platform::sim {

void MainThreadHandoff::Attach(engine::MainThreadQueue& queue) {
    std::lock_guard lock(mutex_);
    queue_ = &queue;
}

void MainThreadHandoff::Detach() {
    std::lock_guard lock(mutex_);
    queue_ = nullptr;
}

void MainThreadHandoff::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    // The lock stays held during the forward, so after Detach returns no caller still uses the old
    // queue.
    if (queue_) queue_->Post(std::move(action));
}

void MainThreadHandoff::Post(engine::Lifetime receiver, std::function<void()> action) {
    std::lock_guard lock(mutex_);
    if (queue_) queue_->Post(std::move(receiver), std::move(action));
}

}  // namespace platform::sim
