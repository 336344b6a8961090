#pragma once
// WorkerThread: the one way work is handed to another thread and its result handed back to the
// main thread. A worker runs the work posted to it one after the other, on a thread of its own;
// PostTaskAndReply(replyTo, owner, work, reply) runs `work` there and then `reply(result)` on the
// main thread, through the MainThreadQueue `replyTo`, only while `owner` is alive. The caller
// keeps the PendingReply it gets back: it can wait for the result and take it at once instead
// (a headless run on the manual clock does), and dropping it means the reply never runs.
//
// Threading:
// 1. A WorkerThread and its PendingReplies are made, used and destroyed on the main thread; the
//    work runs on the worker; the reply runs on the main thread.
// 2. What the two share is the job list (under the worker's Mutex) and each job's result slot
//    (under its own); the work itself runs outside both, and the reply, its owner handle and the
//    taken flag are the main thread's alone.
// 3. The reply is posted to `replyTo` for `owner` (the queue drops it when the owner is gone).
//    A work that throws sends no reply: its failure goes to the frame loop's log, or to whoever
//    takes the result.
// 4. Destroying a PendingReply drops its reply (also one already posted). Destroying the worker
//    drops the work not yet started and waits for the running one; Detach leaves a work that may
//    never return (a platform call stuck for good) to end alone.
#include <chrono>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "engine/Errors.h"
#include "engine/MainThreadQueue.h"
#include "engine/OnceCallback.h"
#include "engine/Ref.h"
#include "engine/ThreadAnnotations.h"

namespace engine {

class WorkerThread;

// A way to a MainThreadQueue that can be cut: once Detach has returned, nothing more reaches the
// queue through it, so its owner may go. Every reply of a WorkerThread travels through one; a
// thread that is not a WorkerThread's (a simulated SDK's) uses one to reach the main thread while
// a scene is attached. Any thread may use it.
class MainThreadLink {
public:
    MainThreadLink() = default;
    explicit MainThreadLink(MainThreadQueue* queue) : queue_(queue) {}
    MainThreadLink(const MainThreadLink&) = delete;
    MainThreadLink& operator=(const MainThreadLink&) = delete;

    void Attach(MainThreadQueue& queue) EXCLUDES(mutex_) {
        MutexLock lock(mutex_);
        queue_ = &queue;
    }
    void Detach() EXCLUDES(mutex_) {
        MutexLock lock(mutex_);
        queue_ = nullptr;
    }
    // Runs `action` on the main thread in the next frame; dropped while detached.
    void Post(OnceCallback<void()> action) EXCLUDES(mutex_) {
        MutexLock lock(mutex_);
        if (queue_) queue_->Post(std::move(action));
    }
    // The same, dropped when `receiver` is gone by then.
    void Post(Lifetime receiver, OnceCallback<void()> action) EXCLUDES(mutex_) {
        MutexLock lock(mutex_);
        if (queue_) queue_->Post(std::move(receiver), std::move(action));
    }

private:
    Mutex mutex_;
    MainThreadQueue* queue_ GUARDED_BY(mutex_) = nullptr;
};

namespace detail {

// One job's result, shared by the worker that fills it and the PendingReply that waits for it.
template <class R>
struct ReplySlot {
    Mutex mutex;
    CondVar ended;
    bool finished GUARDED_BY(mutex) = false;
    std::optional<R> value GUARDED_BY(mutex);
    std::exception_ptr failure GUARDED_BY(mutex);
    // Cut when the PendingReply goes, so that nothing more is posted for it.
    MainThreadLink replyTo;

    // Main thread only.
    Lifetime owner;
    OnceCallback<void(R)> reply;
    bool taken = false;

    // On the worker: leaves the result and, for a work that ran, posts the reply.
    static void Finish(const std::shared_ptr<ReplySlot>& slot, std::optional<R> result, std::exception_ptr error,
                       bool ran);
    // On the main thread, posted by Finish.
    static void Deliver(const std::shared_ptr<ReplySlot>& slot);
};

}  // namespace detail

template <class R>
class PendingReply {
public:
    PendingReply() = default;
    PendingReply(PendingReply&&) noexcept = default;
    PendingReply& operator=(PendingReply&& other) noexcept {
        if (this != &other) {
            Cancel();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    ~PendingReply() { Cancel(); }

    // True while it stands for a work whose result nobody has taken (and that was not cancelled).
    explicit operator bool() const { return slot_ && !slot_->taken; }

    // True once the work has ended (or was dropped by a worker that stopped first).
    bool IsReady() const {
        if (!slot_) return false;
        MutexLock lock(slot_->mutex);
        return slot_->finished;
    }

    // Waits for the work at most `limit`; true when it has ended.
    bool WaitFor(std::chrono::steady_clock::duration limit) const {
        if (!slot_) return true;
        const auto until = std::chrono::steady_clock::now() + limit;
        MutexLock lock(slot_->mutex);
        while (!slot_->finished)
            if (!slot_->ended.WaitUntil(lock, until)) return slot_->finished;
        return true;
    }

    // Waits for the work and takes its result here; the reply then does not run. Rethrows the
    // work's failure. engine::InvalidOperationError when there is nothing to take (taken already,
    // cancelled, or the work was dropped).
    R Take() {
        if (!*this) throw InvalidOperationError("the result of this work was taken already or never asked for");
        auto& slot = *slot_;
        slot.taken = true;
        slot.reply = nullptr;
        MutexLock lock(slot.mutex);
        while (!slot.finished) slot.ended.Wait(lock);
        if (slot.failure) std::rethrow_exception(slot.failure);
        return std::move(*slot.value);
    }

    // Lets the reply run as posted, bound to its owner alone, with nobody keeping this handle:
    // for an owner that gets many replies to a queue of its own (the queue must outlive the
    // worker).
    void Forget() && { slot_.reset(); }

    // The reply will not run, and nothing more is posted for it; the work itself runs on.
    void Cancel() {
        if (!slot_) return;
        slot_->taken = true;
        slot_->reply = nullptr;
        slot_->replyTo.Detach();
    }

private:
    friend class WorkerThread;
    explicit PendingReply(std::shared_ptr<detail::ReplySlot<R>> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<detail::ReplySlot<R>> slot_;
};

class WorkerThread {
public:
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `work` on the worker after what was posted before, then `reply(result)` on the main
    // thread through `replyTo` while `owner` is alive. Without a queue (or without a reply) the
    // result is only taken with PendingReply::Take.
    template <class Work, class R = std::invoke_result_t<Work&>>
    PendingReply<R> PostTaskAndReply(MainThreadQueue* replyTo, Lifetime owner, Work work,
                                     std::type_identity_t<OnceCallback<void(R)>> reply) {
        static_assert(!std::is_void_v<R>, "the work gives the reply a result");
        auto slot = std::make_shared<detail::ReplySlot<R>>();
        slot->owner = std::move(owner);
        slot->reply = std::move(reply);
        if (slot->reply && replyTo) slot->replyTo.Attach(*replyTo);
        Enqueue([slot, work = std::move(work)](bool run) mutable {
            if (!run) {
                detail::ReplySlot<R>::Finish(slot, std::nullopt,
                                             std::make_exception_ptr(InvalidOperationError(
                                                 "the work was dropped: its worker stopped before it ran")),
                                             false);
                return;
            }
            std::optional<R> result;
            std::exception_ptr failure;
            try {
                result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
            detail::ReplySlot<R>::Finish(slot, std::move(result), failure, true);
        });
        return PendingReply<R>(std::move(slot));
    }

    // Runs `work` on the worker; its result is taken with PendingReply::Take.
    template <class Work, class R = std::invoke_result_t<Work&>>
    PendingReply<R> PostTask(Work work) {
        return PostTaskAndReply(nullptr, {}, std::move(work), OnceCallback<void(R)>{});
    }

    // Lets the worker end alone: the work not yet started is dropped, the running one finishes
    // on its own, and this object no longer waits for it.
    void Detach();

private:
    // Called with true to run, false when the worker stops before the job's turn.
    using Job = OnceCallback<void(bool run)>;
    struct Jobs;

    void Enqueue(Job job);
    void Stop();
    static void Run(const std::shared_ptr<Jobs>& jobs);

    std::shared_ptr<Jobs> jobs_;
    std::thread thread_;
};

template <class R>
void detail::ReplySlot<R>::Finish(const std::shared_ptr<ReplySlot>& slot, std::optional<R> result,
                                  std::exception_ptr error, bool ran) {
    {
        MutexLock lock(slot->mutex);
        slot->value = std::move(result);
        slot->failure = std::move(error);
        slot->finished = true;
        slot->ended.NotifyAll();
    }
    // Once a PendingReply that goes away has cut the link, nothing is posted to a queue that may
    // be gone with it.
    if (!ran) return;
    if (slot->owner)
        slot->replyTo.Post(slot->owner, [slot] { Deliver(slot); });
    else
        slot->replyTo.Post([slot] { Deliver(slot); });
}

template <class R>
void detail::ReplySlot<R>::Deliver(const std::shared_ptr<ReplySlot>& slot) {
    if (slot->taken) return;
    slot->taken = true;
    std::optional<R> value;
    std::exception_ptr failure;
    {
        MutexLock lock(slot->mutex);
        value = std::move(slot->value);
        failure = slot->failure;
    }
    auto reply = std::move(slot->reply);
    if (failure) std::rethrow_exception(failure);
    std::move(reply).Run(std::move(*value));
}

}  // namespace engine
