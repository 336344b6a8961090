#pragma once
// The simulated networks and the ad kinds they serve, with the names the settings file and the
// automation command use for them.
#include <optional>
#include <string_view>

namespace platform::sim {

enum class Network { First, Second };
enum class AdKind { Banner, Interstitial, Rewarded, AppOpen, Native };

std::string_view ToString(Network network);
std::string_view ToString(AdKind kind);
std::optional<Network> ParseNetwork(std::string_view name);
std::optional<AdKind> ParseAdKind(std::string_view name);
// The second network has neither app-open nor native ads.
bool Serves(Network network, AdKind kind);
bool IsFullScreen(AdKind kind);

// The load error code of the first network (and the second network's load error value) that
// means "no ad to fill this request with".
inline constexpr int kNoFillCode = 3;

}  // namespace platform::sim
