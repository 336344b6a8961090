#pragma once
// AdOutcomes: decides how each simulated request ends. Scripted outcomes (from the control API)
// come first, in the order they were scripted; otherwise the settings decide, with the fill rate
// drawn from a generator seeded with the app's seed. While the network is unreachable every load
// fails with the network error (code 2), as a real network's would.
//
// Threading: every operation locks; the networks ask from the main thread and the SDK's thread.
#include <deque>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "engine/ThreadAnnotations.h"
#include "platform/Reachability.h"
#include "platform/sim/AdKind.h"
#include "platform/sim/AdSimulationSettings.h"

namespace platform::sim {

struct LoadOutcome {
    bool filled = true;
    int code = 0;  // when not filled
    std::string message;
    double latency = 0;
};

class AdOutcomes {
public:
    AdOutcomes(AdSimulationSettings settings, unsigned seed);

    LoadOutcome NextLoad(Network network, AdKind kind);
    // True (once per scripted failure) when the next show of this kind must fail to display.
    bool TakeShowFailure(Network network, AdKind kind);

    void FailNextLoad(Network network, AdKind kind, int code);
    void FailNextShow(Network network, AdKind kind);

    // What tells whether the network can be reached (any thread may ask it); none: always.
    void UseReachability(Reachability* reachability);

    const AdSimulationSettings& settings() const { return settings_; }
    static std::string MessageForCode(int code);
    static constexpr int kNetworkErrorCode = 2;

private:
    using Key = std::pair<Network, AdKind>;
    const AdSimulationSettings settings_;
    engine::Mutex mutex_;
    std::mt19937 random_ GUARDED_BY(mutex_);
    std::map<Key, std::deque<int>> scriptedLoadFailures_ GUARDED_BY(mutex_);
    std::map<Key, int> scriptedShowFailures_ GUARDED_BY(mutex_);
    Reachability* reachability_ GUARDED_BY(mutex_) = nullptr;
};

}  // namespace platform::sim
