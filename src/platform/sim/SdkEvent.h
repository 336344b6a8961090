#pragma once
// SdkEvent: an event of a simulated SDK object, raised on the SDK's thread.
//
// Threading:
// 1. Subscribe, Unsubscribe and Raise may be called from any thread.
// 2. Raise calls a snapshot taken under the lock, without holding it: a handler may unsubscribe
//    itself, which takes effect from the next raise on.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform::sim {

using SdkSubscription = std::uint64_t;

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkSubscription Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Unsubscribe(SdkSubscription id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Raise(Args... args) const {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (auto& e : snapshot) e.handler(args...);
    }
    std::size_t subscriberCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    struct Entry {
        SdkSubscription id;
        Handler handler;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> handlers_;
    SdkSubscription lastId_ = 0;
};

}  // namespace platform::sim
