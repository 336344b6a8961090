/*
 * Translates networks and ad kinds to and from their text names through two tables, and answers
 * which kinds a network serves and which cover the screen.
 */
#include "platform/sim/AdKind.h"

#include "engine/EnumNames.h"

namespace platform::sim {

namespace {
// Both directions read these tables, so a new enumerator needs a row to be written and parsed.
constexpr engine::EnumName<Network> kNetworks[] = {{Network::First, "first"}, {Network::Second, "second"}};
constexpr engine::EnumName<AdKind> kKinds[] = {
    {AdKind::Banner, "banner"},     {AdKind::Interstitial, "interstitial"},
    {AdKind::Rewarded, "rewarded"}, {AdKind::AppOpen, "appOpen"},
    {AdKind::Native, "native"},
};
}  // namespace

std::string_view ToString(Network network) { return engine::NameIn(kNetworks, network, "unknown"); }

std::string_view ToString(AdKind kind) { return engine::NameIn(kKinds, kind, "unknown"); }

std::optional<Network> ParseNetwork(std::string_view name) { return engine::ValueIn(kNetworks, name); }

std::optional<AdKind> ParseAdKind(std::string_view name) { return engine::ValueIn(kKinds, name); }

bool Serves(Network network, AdKind kind) {
    // The second network's exceptions are listed by name, so a kind added to the enum counts as
    // served by both networks until it is excluded here. IsFullScreen likewise treats a new kind
    // as full screen.
    return network == Network::First || (kind != AdKind::AppOpen && kind != AdKind::Native);
}

bool IsFullScreen(AdKind kind) { return kind != AdKind::Banner && kind != AdKind::Native; }

}  // namespace platform::sim
