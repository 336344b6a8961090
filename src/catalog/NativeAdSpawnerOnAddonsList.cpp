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

bool NativeAdSpawnerOnAddonsList::IsAdPosition(int addonsLoaded) const {
    const auto& positions = _adPositionsInList;
    return positionsSorted_ ? std::binary_search(positions.begin(), positions.end(), addonsLoaded)
                            : std::find(positions.begin(), positions.end(), addonsLoaded) != positions.end();
}

std::size_t NativeAdSpawnerOnAddonsList::AdPositionsUpTo(int addonsLoaded) const {
    const auto& positions = _adPositionsInList;
    if (positionsSorted_)
        return static_cast<std::size_t>(std::upper_bound(positions.begin(), positions.end(), addonsLoaded) -
                                        positions.begin());
    // Appended twice (out of order): a position counts once however often it is listed.
    std::vector<int> distinct(positions.begin(), positions.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return static_cast<std::size_t>(std::upper_bound(distinct.begin(), distinct.end(), addonsLoaded) -
                                    distinct.begin());
}

engine::SceneObject* NativeAdSpawnerOnAddonsList::AddAdToList(int addonsLoaded) {
    if (!IsAdPosition(addonsLoaded)) return nullptr;
    if (!_nativeAdPrefab)
        throw engine::NullReferenceError("NativeAdSpawnerOnAddonsList on '" + sceneObject().name() +
                                         "' has no native ad template");
    return &engine::Instantiate(_nativeAdPrefab, sceneObject());
}

}  // namespace catalog
