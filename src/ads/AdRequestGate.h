#pragma once
// AdRequestGate: keeps ad loads from going out while the network cannot be reached. Every load of
// both networks and of the native ad pool asks Pass before it asks its network. Offline the load
// is held instead of made: no request went out and none failed, so it costs no retry attempt and
// no back-off. The gate looks at the network again every kRecheckSeconds on the real clock (a time
// scale of 0 does not stop it) and, once it can be reached, makes the held loads in the order they
// were first held.
//
// Main thread only.
#include <cstddef>
#include <functional>
#include <stop_token>
#include <vector>

#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine {
class Scheduler;
}
namespace platform {
class Reachability;
}

namespace ads {

class AdRequestGate {
public:
    static constexpr double kRecheckSeconds = 1.0;

    // Without a reachability the network always counts as reachable.
    AdRequestGate(platform::Reachability* reachability, engine::Scheduler& scheduler);
    ~AdRequestGate();
    AdRequestGate(const AdRequestGate&) = delete;
    AdRequestGate& operator=(const AdRequestGate&) = delete;

    // True when the caller may make its request now. Otherwise false, and `load` runs on the main
    // thread once the network can be reached again (it asks again then, as every load does). One
    // load waits per owner: a later one takes the place of the earlier. A load whose owner is gone
    // by then is dropped.
    bool Pass(const engine::Lifetime& owner, std::function<void()> load);

    std::size_t heldCount() const { return held_.size(); }

private:
    struct Held {
        engine::Lifetime owner;
        std::function<void()> load;
    };
    bool IsReachable() const;
    engine::Task<> WatchUntilReachable();

    platform::Reachability* reachability_;
    engine::Scheduler& scheduler_;
    std::vector<Held> held_;
    bool watching_ = false;
    std::stop_source stop_;
};

}  // namespace ads
