#pragma once
// The first network's settings asset.
#include <cstdint>
#include <filesystem>

#include "ads/AdmobKeys.h"
#include "ads/TestAds.h"

namespace ads {

struct AdmobParameters {
    AdmobKeys Keys;                         // the configured ad unit ids
    int NativePoolSize = 0;                 // no native request starts while this many loaded ads wait
    std::uint32_t NativeDisablerLayer = 0;  // layer mask, one bit per scene layer

    // The ids the network uses: all five from TestKeys in test mode, else all five from Keys.
    const AdmobKeys& ChooseKeys(TestAds testAds) const { return testAds == TestAds::Yes ? AdmobKeys::TestKeys : Keys; }

    // Throws engine::ArgumentError naming the file and what is wrong with it.
    static AdmobParameters Load(const std::filesystem::path& file);
};

}  // namespace ads
