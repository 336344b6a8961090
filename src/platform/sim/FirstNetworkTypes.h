#pragma once
// The small value types of the simulated first network.
#include <string>

namespace platform::sim {

// What an initialization reports; nothing in it is looked at.
struct InitializationStatus {};

// The parameters of one ad request: created empty for every request.
struct AdRequest {};

// Why a load failed. Code 3 means no fill: the network has no ad for the request.
struct LoadAdError {
    std::string message;
    int code = 0;
};

// Why a loaded ad failed to display.
struct AdError {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdSize { Banner };  // the standard banner, 320 x 50
enum class AdPosition { Top, Bottom };
enum class AppState { Background, Foreground };

// Ad unit ids of the network's published samples start so; ads of these ids are test ads.
inline constexpr const char* kSampleAdUnitPrefix = "ca-app-pub-3940256099942544/";
bool IsSampleAdUnit(const std::string& adUnitId);

}  // namespace platform::sim
