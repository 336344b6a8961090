#include "engine/TimedCalls.h"

#include "engine/Logger.h"
#include "engine/ThreadCheck.h"

namespace engine {

void TimedCalls::Add(Lifetime owner, OnceCallback<void()> action, double due) {
    AssertMainThread("TimedCalls::Add");
    calls_.push_back({std::move(owner), std::move(action), {}, due, 0});
}

void TimedCalls::AddRepeating(Lifetime owner, std::function<void()> action, double due, double interval) {
    AssertMainThread("TimedCalls::AddRepeating");
    calls_.push_back({std::move(owner), {}, std::move(action), due, interval});
}

void TimedCalls::RunDue(double gameTime, Logger& log) {
    // Calls made while this pass runs wait for the next frame, even with no delay.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].finished) continue;
        if (!(calls_[i].owner && calls_[i].owner->alive)) {
            calls_[i].finished = true;
            continue;
        }
        if (gameTime < calls_[i].due) continue;
        // Taken out before it runs: the action may add calls and move the vector.
        OnceCallback<void()> action;
        if (calls_[i].interval > 0) {
            action = OnceCallback<void()>(calls_[i].repeating);
            calls_[i].due += calls_[i].interval;
        } else {
            action = std::move(calls_[i].once);
            calls_[i].finished = true;
        }
        try {
            std::move(action).Run();
        } catch (...) {
            log.Exception(std::current_exception(), "timed call");
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.finished; });
}

}  // namespace engine
