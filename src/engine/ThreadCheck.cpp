#include "engine/ThreadCheck.h"

#include <atomic>
#include <string>
#include <thread>

#include "engine/Errors.h"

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
    if (main != std::thread::id{} && main != std::this_thread::get_id())
        throw InvalidOperationError(std::string(what) +
                                    " was called off the main thread; post it through the MainThreadQueue");
#endif
}

}  // namespace engine
