#pragma once
// The second network's settings asset.
#include <filesystem>
#include <string>

namespace ads {

struct UnityAdsParameters {
    std::string GameId;  // passed when the network is initialized

    // Throws engine::ArgumentError naming the file and what is wrong with it.
    static UnityAdsParameters Load(const std::filesystem::path& file);
};

}  // namespace ads
