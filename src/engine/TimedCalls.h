#pragma once
// Timed calls of components on game time (once or repeating). They run in step 5 of a frame, in
// the order they were made; a call of a destroyed component is dropped.
#include <functional>
#include <vector>

#include "engine/OnceCallback.h"
#include "engine/Ref.h"

namespace engine {

class Logger;

class TimedCalls {
public:
    // A call that runs once, at `due` (game time).
    void Add(Lifetime owner, OnceCallback<void()> action, double due);
    // A call that runs at `due` and then every `interval` seconds (more than 0).
    void AddRepeating(Lifetime owner, std::function<void()> action, double due, double interval);
    void RunDue(double gameTime, Logger& log);
    std::size_t size() const { return calls_.size(); }

private:
    struct Call {
        Lifetime owner;
        OnceCallback<void()> once;        // a call that runs once, or
        std::function<void()> repeating;  // one that runs every interval
        double due;
        double interval;        // 0: once
        bool finished = false;  // ran once, or its owner is gone
    };
    std::vector<Call> calls_;
};

}  // namespace engine
