/*
 * Pass either lets a load go at once or parks it in held_, and the first parked load starts one
 * polling coroutine that serves them all. That coroutine sleeps, asks the reachability again and,
 * on success, empties held_ and runs what it took out. Destroying the gate requests a stop, which
 * ends the wait.
 */
#include "ads/AdRequestGate.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/Scheduler.h"
#include "engine/ThreadCheck.h"
#include "platform/Reachability.h"

namespace ads {

AdRequestGate::AdRequestGate(platform::Reachability* reachability, engine::Scheduler& scheduler)
    : reachability_(reachability), scheduler_(scheduler) {}

AdRequestGate::~AdRequestGate() { stop_.request_stop(); }

bool AdRequestGate::IsReachable() const { return !reachability_ || reachability_->IsReachable(); }

bool AdRequestGate::Pass(const engine::Lifetime& owner, std::function<void()> load) {
    engine::AssertMainThread("AdRequestGate::Pass");
    if (IsReachable()) return true;
    auto same = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.owner == owner; });
    if (same != held_.end())
        same->load = std::move(load);
    else
        held_.push_back({owner, std::move(load)});
    if (!watching_) {
        watching_ = true;
        WatchUntilReachable().Forget();
    }
    return false;
}

engine::Task<> AdRequestGate::WatchUntilReachable() {
    try {
        do {
            co_await scheduler_.DelayRealtime(kRecheckSeconds, stop_.get_token());
        } while (!IsReachable());
    } catch (const engine::OperationCanceled&) {
        co_return;  // the gate or its scene is gone
    }
    // Cleared before the loads run, so that a load refused again in the loop below can start a new
    // watcher; otherwise it would stay held with nothing polling for it.
    watching_ = false;
    // Taken out first: a load that finds the network gone again is held anew.
    std::vector<Held> released;
    released.swap(held_);
    for (auto& h : released)
        if (h.owner && h.owner->alive) h.load();
}

}  // namespace ads
