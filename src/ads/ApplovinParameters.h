#pragma once
// A third network's settings asset: carried with the general settings, read by nothing.
#include <filesystem>
#include <string>

namespace ads {

struct ApplovinParameters {
    std::string SdkKey;
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string AppOpenAdUnitId;

    // Throws engine::ArgumentError naming the file and what is wrong with it.
    static ApplovinParameters Load(const std::filesystem::path& file);
};

}  // namespace ads
