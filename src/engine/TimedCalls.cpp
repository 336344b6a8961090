#include "engine/TimedCalls.h"

#include <algorithm>

#include "engine/Logger.h"
#include "engine/ThreadCheck.h"

namespace engine {

void TimedCalls::Add(Lifetime owner, const void* ownerKey, std::string name, OnceCallback action, double due) {
    AssertMainThread("TimedCalls::Add");
    calls_.push_back({std::move(owner), ownerKey, std::move(name), std::move(action), {}, due, 0});
}

void TimedCalls::AddRepeating(Lifetime owner, const void* ownerKey, std::string name, std::function<void()> action,
                              double due, double interval) {
    AssertMainThread("TimedCalls::AddRepeating");
    calls_.push_back({std::move(owner), ownerKey, std::move(name), {}, std::move(action), due, interval});
}

void TimedCalls::Cancel(const void* ownerKey, std::string_view name) {
    AssertMainThread("TimedCalls::Cancel");
    for (auto& c : calls_)
        if (c.ownerKey == ownerKey && (name.empty() || c.name == name)) c.cancelled = true;
}

bool TimedCalls::Has(const void* ownerKey, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerKey == ownerKey && (name.empty() || c.name == name);
    });
}

void TimedCalls::RunDue(double gameTime, Logger& log) {
    // Calls made while this pass runs wait for the next frame, even with no delay.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled) continue;
        if (!(calls_[i].owner && calls_[i].owner->alive)) {
            calls_[i].cancelled = true;
            continue;
        }
        if (gameTime < calls_[i].due) continue;
        // Taken out before it runs: the action may add calls and move the vector.
        OnceCallback action;
        if (calls_[i].interval > 0) {
            action = OnceCallback(calls_[i].repeating);
            calls_[i].due += calls_[i].interval;
        } else {
            action = std::move(calls_[i].once);
            calls_[i].cancelled = true;
        }
        try {
            std::move(action).Run();
        } catch (...) {
            log.Exception(std::current_exception(), "timed call");
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
