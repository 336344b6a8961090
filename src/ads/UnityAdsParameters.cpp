/*
 * Reads the second network's settings from a file with GameId as its field.
 */
#include "ads/UnityAdsParameters.h"

#include "ads/AdSettingsFile.h"

namespace ads {

UnityAdsParameters UnityAdsParameters::Load(const std::filesystem::path& file) {
    const settings_file::Reader r(file, {"GameId"});
    return {r.String("GameId")};
}

}  // namespace ads
