#include "platform/sim/AdKind.h"

namespace platform::sim {

std::string_view ToString(Network network) { return network == Network::First ? "first" : "second"; }

std::string_view ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::AppOpen:
            return "appOpen";
    }
    return "unknown";
}

std::optional<Network> ParseNetwork(std::string_view name) {
    if (name == "first") return Network::First;
    if (name == "second") return Network::Second;
    return std::nullopt;
}

std::optional<AdKind> ParseAdKind(std::string_view name) {
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen})
        if (ToString(k) == name) return k;
    return std::nullopt;
}

bool Serves(Network network, AdKind kind) { return network == Network::First || kind != AdKind::AppOpen; }

bool IsFullScreen(AdKind kind) { return kind != AdKind::Banner; }

}  // namespace platform::sim
