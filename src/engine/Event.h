#pragma once
// Event: subscribers called in the order they subscribed.
//
// Rules:
// 1. Subscribe, Unsubscribe and Invoke may be called from any thread: some services (the ad
//    networks) raise events on a thread of their own while the main thread subscribes.
// 2. Invoke calls a snapshot taken under the lock, without holding it, so a handler may
//    unsubscribe itself (or subscribe others); that takes effect from the next raise on.
// 3. Raising an event without subscribers does nothing.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ThreadAnnotations.h"

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        MutexLock lock(mutex_);
        const SubscriptionId id = ++lastId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }

    // An unknown or already removed id is ignored.
    void Unsubscribe(SubscriptionId id) {
        MutexLock lock(mutex_);
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot;
        {
            MutexLock lock(mutex_);
            snapshot = handlers_;
        }
        for (const auto& entry : snapshot) entry.handler(args...);
    }

    std::size_t subscriberCount() const {
        MutexLock lock(mutex_);
        return handlers_.size();
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    mutable Mutex mutex_;
    std::vector<Entry> handlers_ GUARDED_BY(mutex_);
    SubscriptionId lastId_ GUARDED_BY(mutex_) = 0;
};

}  // namespace engine
