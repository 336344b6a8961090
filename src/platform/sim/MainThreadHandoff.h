#pragma once
// MainThreadHandoff: how the simulated SDKs reach the app's main thread, built on the frame loop's
// MainThreadQueue. The queue belongs to the scene the simulation is attached to; while none is,
// posted actions are dropped (there is no app to run them).
//
// Threading: every operation may be called from any thread; Attach and Detach lock against Post.
#include <functional>
#include <mutex>

#include "engine/MainThreadQueue.h"
#include "engine/Ref.h"

namespace platform::sim {

class MainThreadHandoff {
public:
    void Attach(engine::MainThreadQueue& queue);
    void Detach();
    // Runs `action` on the main thread in the next frame.
    void Post(std::function<void()> action);
    // The same, dropped when `receiver` is gone by then.
    void Post(engine::Lifetime receiver, std::function<void()> action);

private:
    std::mutex mutex_;
    engine::MainThreadQueue* queue_ = nullptr;
};

}  // namespace platform::sim
