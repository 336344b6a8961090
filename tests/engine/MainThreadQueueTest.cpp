#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

// Threads post while the main thread drains; every action runs once, on the main thread, in
// order per poster. Run under the tsan preset this also proves the hand-off is race free.
TEST(MainThreadQueue, ActionsFromOtherThreadsRunOnTheMainThreadInOrder) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    constexpr int kThreads = 4, kPosts = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    const auto mainId = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                h.loop().mainThread().Post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) offMain = true;
                    seen[t].push_back(i);
                });
        });
    auto allSeen = [&] {
        for (auto& s : seen)
            if (s.size() != kPosts) return false;
        return true;
    };
    int frames = 0;
    while (!allSeen() && frames++ < 100000) h.Frame();
    for (auto& th : threads) th.join();
    h.Frame();
    ASSERT_TRUE(allSeen());
    EXPECT_FALSE(offMain);
    for (auto& s : seen)
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(s[i], i);
}

TEST(MainThreadQueue, ActionForAGoneReceiverIsDropped) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    bool ran = false;
    h.loop().mainThread().Post(h.scene().Find("o")->lifetime(), [&] { ran = true; });
    h.scene().Destroy(*h.scene().Find("o"));
    h.Frame();
    EXPECT_FALSE(ran);
}
