#include "catalog/NativeAdSpawnerOnAddonsList.h"

#include <algorithm>

#include "engine/Errors.h"

namespace catalog {

void NativeAdSpawnerOnAddonsList::SetAdPositionsInList(int addonsCount) {
    for (int position = 1; position <= addonsCount; position += AD_INTERVAL) _adPositionsInList.push_back(position);
}

void NativeAdSpawnerOnAddonsList::AddAdToList(int addonsLoaded) {
    if (std::find(_adPositionsInList.begin(), _adPositionsInList.end(), addonsLoaded) == _adPositionsInList.end())
        return;
    if (!_nativeAdPrefab)
        throw engine::NullReferenceError("NativeAdSpawnerOnAddonsList on '" + sceneObject().name() +
                                         "' has no native ad template");
    engine::Instantiate(_nativeAdPrefab, sceneObject());
}

}  // namespace catalog
