/*
 * Fills the five strings of one network's settings from a file: the reader is given all field
 * names up front, then each field is fetched by name.
 */
#include "ads/ApplovinParameters.h"

#include "ads/AdSettingsFile.h"

namespace ads {

ApplovinParameters ApplovinParameters::Load(const std::filesystem::path& file) {
    // A new field needs an entry here as well as a read below.
    const settings_file::Reader r(
        file, {"SdkKey", "BannerAdUnitId", "InterstitialAdUnitId", "RewardedAdUnitId", "AppOpenAdUnitId"});
    ApplovinParameters p;
    p.SdkKey = r.String("SdkKey");
    p.BannerAdUnitId = r.String("BannerAdUnitId");
    p.InterstitialAdUnitId = r.String("InterstitialAdUnitId");
    p.RewardedAdUnitId = r.String("RewardedAdUnitId");
    p.AppOpenAdUnitId = r.String("AppOpenAdUnitId");
    return p;
}

}  // namespace ads
