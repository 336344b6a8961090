#pragma once
// How the simulated networks behave: fill rate, latency and error code per network and ad kind,
// the consent form's rules, and the countdown of full-screen ads. Read from
// assets/settings/ad_simulation.json:
//
//   { "closeCountdown": 3,
//     "consent": { "formRequired": true, "latency": 0.3, "updateError": "", "formError": "" },
//     "first":  { "initLatency": 0.2, "bannerRefresh": 30,
//                 "banner": { "fillRate": 1, "latency": 0.5, "errorCode": 2, "noFill": false },
//                 "interstitial": {...}, "rewarded": {...}, "appOpen": {...}, "native": {...} },
//     "second": { "initLatency": 0.3, "initError": "", "bannerRefresh": 30,
//                 "banner": {...}, "interstitial": {...}, "rewarded": {...} } }
//
// Every key is optional (defaults below); unknown keys and values out of range are refused.
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/sim/AdKind.h"

namespace platform::sim {

struct KindSettings {
    double fillRate = 1;  // 0..1: the share of loads that succeed
    double latency = 0;   // seconds between a request and its answer
    int errorCode = 2;    // the code of a load that does not fill (3 = no fill)
    bool noFill = false;  // every load answers "no fill"
};

struct NetworkSettings {
    double initLatency = 0;
    std::string initError;      // non-empty: initialization fails with this message (second network)
    double bannerRefresh = 30;  // seconds between a banner's automatic refreshes; 0: none
    std::map<AdKind, KindSettings> kinds;

    const KindSettings& Kind(AdKind kind) const;
};

struct ConsentSettings {
    bool formRequired = true;
    double latency = 0;
    std::string updateError;  // non-empty: the update of the consent information fails so
    std::string formError;    // non-empty: the form step fails so
};

struct AdSimulationSettings {
    double closeCountdown = 3;  // seconds, real time, before a full-screen ad can be closed
    ConsentSettings consent;
    NetworkSettings first;
    NetworkSettings second;

    const NetworkSettings& Of(Network network) const { return network == Network::First ? first : second; }

    // A missing or unreadable file raises FileNotFoundError / IoError naming it; malformed content
    // raises ArgumentError naming the file and the key.
    static AdSimulationSettings Load(const std::filesystem::path& file);
    // `source` names where the document came from, for the messages.
    static AdSimulationSettings Parse(const nlohmann::json& document, std::string_view source);
};

}  // namespace platform::sim
