#pragma once
// Event: a list of subscribers called in the order they subscribed. Raising an event without
// subscribers does nothing. A subscriber added or removed while the event is being raised takes
// effect from the next raise on. Main thread only.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace loading {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++lastId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }

    void Invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry.handler(args...);
    }

    std::size_t subscriberCount() const { return handlers_.size(); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    SubscriptionId lastId_ = 0;
};

}  // namespace loading
