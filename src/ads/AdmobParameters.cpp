/*
 * Turns one settings file into a filled AdmobParameters, checking the shape of the nested ids
 * before copying them out, because the nested reads do no checking of their own.
 */
#include "ads/AdmobParameters.h"

#include <limits>

#include "ads/AdSettingsFile.h"

namespace ads {

AdmobParameters AdmobParameters::Load(const std::filesystem::path& file) {
    const settings_file::Reader r(file, {"Keys", "NativePoolSize", "NativeDisablerLayer"});
    r.RequireObjectWith("Keys", {"BannerAdId", "InterstitialAdId", "RewardedAdId", "NativeAdId", "AppOpenAdId"});
    AdmobParameters p;
    p.Keys.BannerAdId = r.NestedString("Keys", "BannerAdId");
    p.Keys.InterstitialAdId = r.NestedString("Keys", "InterstitialAdId");
    p.Keys.RewardedAdId = r.NestedString("Keys", "RewardedAdId");
    p.Keys.NativeAdId = r.NestedString("Keys", "NativeAdId");
    p.Keys.AppOpenAdId = r.NestedString("Keys", "AppOpenAdId");
    // The bounds are those of int, so the cast loses nothing; zero and negative sizes are
    // accepted.
    p.NativePoolSize =
        static_cast<int>(r.Integer("NativePoolSize", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Limiting the value to 0 through 4294967295 keeps every mask bit through the cast.
    p.NativeDisablerLayer =
        static_cast<std::uint32_t>(r.Integer("NativeDisablerLayer", 0, std::numeric_limits<std::uint32_t>::max()));
    return p;
}

}  // namespace ads
