// The simulated networks' settings document. Malformed content is an ArgumentError naming the key;
// anything that parses gives settings a simulation can run with.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/Errors.h"
#include "platform/sim/AdSimulationSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    try {
        const auto settings = platform::sim::AdSimulationSettings::Parse(document, "fuzz input");
        if (!(settings.closeCountdown >= 0)) throw std::logic_error("a negative or NaN close countdown was accepted");
        if (!(settings.consent.latency >= 0)) throw std::logic_error("a negative or NaN consent latency was accepted");
    } catch (const engine::ArgumentError&) {
    }
    return 0;
}
