/*
 * Builds the whole ad configuration from one entry file: the values it holds itself, then the
 * paths of three sibling files, each handed to the loader of its own network.
 */
#include "ads/GeneralAdSettings.h"

#include "ads/AdSettingsFile.h"

namespace ads {

GeneralAdSettings GeneralAdSettings::Load(const std::filesystem::path& file) {
    const settings_file::Reader r(file,
                                  {"IsTestAds", "AdCoolDown", "ApplovinSettings", "AdmobSettings", "UnityAdsSettings"});
    GeneralAdSettings s;
    s.IsTestAds = r.Bool("IsTestAds");
    // Without this field the default of 5 seconds stays. A value of 0 is accepted, while -1 ends
    // in Fail.
    if (r.Has("AdCoolDown")) {
        const double coolDown = r.Number("AdCoolDown");
        if (coolDown < 0) r.Fail("field \"AdCoolDown\" must be 0 or more seconds");
        s.AdCoolDown = static_cast<float>(coolDown);
    }
    // Every field of this file is checked before the network files are read.
    const auto admob = r.SiblingFile("AdmobSettings");
    const auto unityAds = r.SiblingFile("UnityAdsSettings");
    const auto applovin = r.SiblingFile("ApplovinSettings");
    s.AdmobSettings = AdmobParameters::Load(admob);
    s.UnityAdsSettings = UnityAdsParameters::Load(unityAds);
    s.ApplovinSettings = ApplovinParameters::Load(applovin);
    return s;
}

}  // namespace ads
