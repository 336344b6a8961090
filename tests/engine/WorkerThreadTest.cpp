// The hand-off to a worker and back: the reply runs on the main thread, once, only while its
// owner lives; failures, cancelled replies and a worker that stops with work left all end in a
// defined way. Run under the tsan preset these also prove the hand-off race free.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Errors.h"
#include "engine/MainThreadQueue.h"
#include "engine/WorkerThread.h"
#include "support/RecordingLogger.h"

namespace engine {
namespace {

using testing_support::RecordingLogger;

// Drains `queue` until `done` holds, at most `limit` rounds (each waits a little for the worker).
template <class Done>
bool DrainUntil(MainThreadQueue& queue, RecordingLogger& log, Done done, int limit = 20000) {
    for (int i = 0; i < limit && !done(); ++i) {
        queue.Drain(log);
        if (!done()) std::this_thread::yield();
    }
    return done();
}

TEST(WorkerThread, TheReplyRunsOnTheMainThreadWithTheResultOnceItsOwnerLives) {
    MainThreadQueue queue;
    RecordingLogger log;
    WorkerThread worker;
    const auto mainId = std::this_thread::get_id();
    std::thread::id workedOn;
    std::vector<std::string> replies;
    const Lifetime owner = Lifetime::Make();
    auto pending = worker.PostTaskAndReply(
        &queue, owner,
        [&workedOn] {
            workedOn = std::this_thread::get_id();
            return std::string("read");
        },
        OnceCallback<void(std::string)>([&](std::string result) {
            EXPECT_EQ(std::this_thread::get_id(), mainId);
            replies.push_back(std::move(result));
        }));
    ASSERT_TRUE(DrainUntil(queue, log, [&] { return !replies.empty(); }));
    EXPECT_NE(workedOn, mainId);
    EXPECT_EQ(replies, std::vector<std::string>{"read"});
    EXPECT_FALSE(pending);  // the reply had the result: there is nothing left to take
    EXPECT_THROW(pending.Take(), InvalidOperationError);
    queue.Drain(log);
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_TRUE(log.lines.empty()) << log.Dump();
}

// Every way the reply must not run: its owner is gone, the PendingReply is dropped or cancelled
// (before or after the worker posted), or the result was taken first.
TEST(WorkerThread, NoReplyRunsForAGoneOwnerACancelledReplyOrATakenResult) {
    enum class Case { OwnerGone, DroppedBeforePost, CancelledAfterPost, TakenFirst };
    for (const Case c : {Case::OwnerGone, Case::DroppedBeforePost, Case::CancelledAfterPost, Case::TakenFirst}) {
        SCOPED_TRACE(static_cast<int>(c));
        MainThreadQueue queue;
        RecordingLogger log;
        std::latch release(1);
        bool replied = false;
        Lifetime owner = Lifetime::Make();
        {
            WorkerThread worker;
            auto pending = worker.PostTaskAndReply(
                &queue, owner,
                [&release] {
                    release.wait();
                    return 7;
                },
                OnceCallback<void(int)>([&replied](int) { replied = true; }));
            switch (c) {
                case Case::OwnerGone:
                    owner.MarkDead();
                    release.count_down();
                    pending.WaitFor(std::chrono::seconds(30));
                    break;
                case Case::DroppedBeforePost:
                    pending = {};
                    release.count_down();
                    break;
                case Case::CancelledAfterPost:
                    release.count_down();
                    for (int i = 0; i < 1000000 && queue.pendingCount() == 0; ++i) std::this_thread::yield();
                    ASSERT_EQ(queue.pendingCount(), 1u);
                    pending.Cancel();
                    break;
                case Case::TakenFirst:
                    release.count_down();
                    EXPECT_EQ(pending.Take(), 7);
                    break;
            }
        }  // the worker is joined: whatever it posts is in the queue now
        queue.Drain(log);
        EXPECT_FALSE(replied);
        EXPECT_TRUE(log.lines.empty()) << log.Dump();
    }
}

// A worker whose replies to one queue only note that they ran.
struct NotedReplies {
    template <class Work>
    PendingReply<int> Post(Work work) {
        return worker.PostTaskAndReply(&queue, Lifetime::Make(), std::move(work),
                                       OnceCallback<void(int)>([this](int) { replied = true; }));
    }
    MainThreadQueue queue;
    RecordingLogger log;
    WorkerThread worker;
    bool replied = false;
};

TEST(WorkerThread, AFailingWorkSendsNoReplyAndItsFailureReachesTheLogOrTheTaker) {
    NotedReplies h;
    auto& queue = h.queue;
    auto& worker = h.worker;
    auto& log = h.log;
    const bool& replied = h.replied;
    auto posted = h.Post([]() -> int { throw std::runtime_error("disk on fire"); });
    ASSERT_TRUE(DrainUntil(queue, log, [&] { return !log.lines.empty(); }));
    EXPECT_FALSE(replied);
    EXPECT_TRUE(log.Contains("exception", "disk on fire")) << log.Dump();

    auto taken = worker.PostTask([]() -> int { throw std::runtime_error("no such file"); });
    EXPECT_THROW(
        try { taken.Take(); } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "no such file");
            throw;
        },
        std::runtime_error);
    // The worker goes on with the next work after a failure.
    EXPECT_EQ(worker.PostTask([] { return 3; }).Take(), 3);
}

TEST(WorkerThread, WorkRunsInPostingOrderAndAStoppingWorkerDropsWhatHasNotStarted) {
    MainThreadQueue queue;
    RecordingLogger log;
    std::latch started(1), release(1);
    std::vector<int> order;  // the worker's alone until it is joined
    std::vector<PendingReply<int>> pending;
    int replies = 0;
    std::thread releaser;
    {
        WorkerThread worker;
        pending.push_back(worker.PostTask([&] {
            started.count_down();
            release.wait();
            order.push_back(0);
            return 0;
        }));
        for (int i = 1; i <= 3; ++i)
            pending.push_back(worker.PostTaskAndReply(
                &queue, Lifetime::Make(),
                [&order, i] {
                    order.push_back(i);
                    return i;
                },
                OnceCallback<void(int)>([&replies](int) { ++replies; })));
        started.wait();
        // The destructor stops the worker with three works not started (they read ended then),
        // and waits for the running one, which ends once they are dropped.
        releaser = std::thread([&pending, &release] {
            while (!pending[1].IsReady()) std::this_thread::yield();
            release.count_down();
        });
    }
    releaser.join();
    EXPECT_EQ(order, std::vector<int>{0});
    EXPECT_EQ(pending[0].Take(), 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(pending[i].IsReady());
        EXPECT_THROW(pending[i].Take(), InvalidOperationError);
    }
    queue.Drain(log);
    EXPECT_EQ(replies, 0);

    WorkerThread ordered;
    std::vector<int> seen;
    for (int i = 0; i < 50; ++i)
        pending.push_back(ordered.PostTaskAndReply(
            &queue, Lifetime::Make(), [i] { return i; },
            OnceCallback<void(int)>([&seen](int value) { seen.push_back(value); })));
    ASSERT_TRUE(DrainUntil(queue, log, [&] { return seen.size() == 50; }));
    for (int i = 0; i < 50; ++i) ASSERT_EQ(seen[i], i);
}

TEST(WorkerThread, AQueueShutDownWithRepliesPendingDropsThem) {
    NotedReplies h;
    auto& queue = h.queue;
    auto& log = h.log;
    const bool& replied = h.replied;
    auto pending = h.Post([] { return 1; });
    ASSERT_TRUE(pending.WaitFor(std::chrono::seconds(30)));
    queue.Shutdown();
    queue.Drain(log);
    EXPECT_FALSE(replied);
}

// A work that never returns (a platform call stuck for good) must not hold up the exit.
TEST(WorkerThread, DetachLeavesAStuckWorkToEndAlone) {
    auto started = std::make_shared<std::latch>(1);
    auto release = std::make_shared<std::latch>(1);
    PendingReply<int> pending;
    {
        WorkerThread worker;
        pending = worker.PostTask([started, release] {
            started->count_down();
            release->wait();
            return 1;
        });
        started->wait();
        EXPECT_FALSE(pending.WaitFor(std::chrono::milliseconds(1)));
        worker.Detach();
    }  // returns at once
    release->count_down();
    EXPECT_EQ(pending.Take(), 1);
}

// Many threads post work to one worker while the main thread drains the replies and drops some
// owners on the way.
TEST(WorkerThread, ManyConcurrentPostsEachReplyOnceOrNotAtAll) {
    MainThreadQueue queue;
    RecordingLogger log;
    WorkerThread worker;
    constexpr int kThreads = 4, kPosts = 250;
    std::vector<Lifetime> owners;
    for (int t = 0; t < kThreads; ++t) owners.push_back(Lifetime::Make());
    std::vector<int> replies(kThreads, 0);
    std::atomic<int> worked{0};
    // PendingReplies belong to the main thread: the posting threads hand them over under a lock.
    Mutex mutex;
    std::vector<PendingReply<int>> pending;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                auto reply = worker.PostTaskAndReply(
                    &queue, owners[t],
                    [&worked, t] {
                        ++worked;
                        return t;
                    },
                    OnceCallback<void(int)>([&replies](int from) { ++replies[from]; }));
                MutexLock lock(mutex);
                pending.push_back(std::move(reply));
            }
        });
    owners[0].MarkDead();  // thread 0's replies never run, whenever they come
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(DrainUntil(queue, log, [&] { return replies[1] + replies[2] + replies[3] == 3 * kPosts; }));
    for (auto& reply : pending) ASSERT_TRUE(reply.WaitFor(std::chrono::seconds(30)));
    queue.Drain(log);
    EXPECT_EQ(worked, kThreads * kPosts);
    EXPECT_EQ(replies[0], 0);
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(replies[t], kPosts);
    EXPECT_TRUE(log.lines.empty()) << log.Dump();
}

}  // namespace
}  // namespace engine
