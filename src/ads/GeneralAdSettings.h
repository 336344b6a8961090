#pragma once
// The general ad settings asset. Its file names the files of the three network assets, relative
// to its own folder:
//   { "IsTestAds": true, "AdCoolDown": 5, "AdmobSettings": "admob.json",
//     "UnityAdsSettings": "unity_ads.json", "ApplovinSettings": "applovin.json" }
#include <filesystem>

#include "ads/AdmobParameters.h"
#include "ads/ApplovinParameters.h"
#include "ads/UnityAdsParameters.h"

namespace ads {

struct GeneralAdSettings {
    bool IsTestAds = false;
    float AdCoolDown = 5;  // seconds, at least 0; the cooldown after a watched full-screen ad
    ApplovinParameters ApplovinSettings;
    AdmobParameters AdmobSettings;
    UnityAdsParameters UnityAdsSettings;

    // Reads the general file and the network files it names. Throws engine::ArgumentError naming
    // the file (general or network) and what is wrong with it.
    static GeneralAdSettings Load(const std::filesystem::path& file);
};

}  // namespace ads
