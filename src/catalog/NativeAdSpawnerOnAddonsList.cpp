/*
 * Decides which list entries are followed by an ad. SetAdPositionsInList has to run before entries
 * are reported to AddAdToList, since without positions nothing matches.
 */
#include "catalog/NativeAdSpawnerOnAddonsList.h"

#include <algorithm>

#include "engine/Errors.h"

namespace catalog {

void NativeAdSpawnerOnAddonsList::SetAdPositionsInList(int addonsCount) {
    // A count of 7 gives 1, 4 and 7; a count of 0 gives none.
    for (int position = 1; position <= addonsCount; position += AD_INTERVAL) _adPositionsInList.push_back(position);
    // A second call starts again at 1, as in 1, 4, 1, 4, which is unsorted and needs the linear
    // search.
    positionsSorted_ = std::is_sorted(_adPositionsInList.begin(), _adPositionsInList.end());
}

void NativeAdSpawnerOnAddonsList::AddAdToList(int addonsLoaded) {
    const auto& positions = _adPositionsInList;
    const bool isPosition = positionsSorted_
                                ? std::binary_search(positions.begin(), positions.end(), addonsLoaded)
                                : std::find(positions.begin(), positions.end(), addonsLoaded) != positions.end();
    if (!isPosition) return;
    if (!_nativeAdPrefab)
        throw engine::NullReferenceError("NativeAdSpawnerOnAddonsList on '" + sceneObject().name() +
                                         "' has no native ad template");
    engine::Instantiate(_nativeAdPrefab, sceneObject());
}

}  // namespace catalog
