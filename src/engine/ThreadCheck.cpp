#include "engine/ThreadCheck.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {

namespace {
std::atomic<std::thread::id> g_main{};
}

void MarkMainThread() { g_main.store(std::this_thread::get_id()); }

bool IsMainThread() {
    const auto main = g_main.load();
    return main != std::thread::id{} && main == std::this_thread::get_id();
}

void AssertMainThread([[maybe_unused]] const char* what) {
#ifndef NDEBUG
    // Before a frame loop has marked its thread there is no main thread to be off.
    const auto main = g_main.load();
    if (main != std::thread::id{} && main != std::this_thread::get_id()) {
        // Not an exception: a thread's catch-all (an SDK's, a worker's) would turn it into a log
        // line and let the race run on.
        std::fprintf(stderr, "%s was called off the main thread; post it through the MainThreadQueue\n", what);
        std::fflush(stderr);
        std::abort();
    }
#endif
}

}  // namespace engine
