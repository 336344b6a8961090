#include "platform/sim/AdOutcomes.h"

namespace platform::sim {

AdOutcomes::AdOutcomes(AdSimulationSettings settings, unsigned seed) : settings_(std::move(settings)), random_(seed) {}

std::string AdOutcomes::MessageForCode(int code) {
    switch (code) {
        case 0:
            return "Internal error.";
        case 1:
            return "Invalid request.";
        case kNetworkErrorCode:
            return "Network error.";
        case kNoFillCode:
            return "No fill.";
        default:
            return "Request failed with code " + std::to_string(code) + ".";
    }
}

void AdOutcomes::UseReachability(Reachability* reachability) {
    engine::MutexLock lock(mutex_);
    reachability_ = reachability;
}

LoadOutcome AdOutcomes::NextLoad(Network network, AdKind kind) {
    const KindSettings& k = settings_.Of(network).Kind(kind);
    LoadOutcome out;
    out.latency = k.latency;
    engine::MutexLock lock(mutex_);
    // Drawn for every request, so one seed gives one sequence of outcomes.
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    auto& scripted = scriptedLoadFailures_[{network, kind}];
    if (reachability_ && !reachability_->IsReachable()) {
        out.filled = false;
        out.code = kNetworkErrorCode;
    } else if (!scripted.empty()) {
        out.filled = false;
        out.code = scripted.front();
        scripted.pop_front();
    } else if (k.noFill) {
        out.filled = false;
        out.code = kNoFillCode;
    } else {
        out.filled = draw < k.fillRate;
        out.code = out.filled ? 0 : k.errorCode;
    }
    if (!out.filled) out.message = MessageForCode(out.code);
    return out;
}

bool AdOutcomes::TakeShowFailure(Network network, AdKind kind) {
    engine::MutexLock lock(mutex_);
    int& n = scriptedShowFailures_[{network, kind}];
    if (n == 0) return false;
    --n;
    return true;
}

void AdOutcomes::FailNextLoad(Network network, AdKind kind, int code) {
    engine::MutexLock lock(mutex_);
    scriptedLoadFailures_[{network, kind}].push_back(code);
}

void AdOutcomes::FailNextShow(Network network, AdKind kind) {
    engine::MutexLock lock(mutex_);
    ++scriptedShowFailures_[{network, kind}];
}

}  // namespace platform::sim
