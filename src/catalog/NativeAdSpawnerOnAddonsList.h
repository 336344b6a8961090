#pragma once
// Places a native ad after the 1st, 4th, 7th, ... entry of the add-on list. The ads are plain
// copies of the native ad template, added as the last children of this object (the list
// container); the list (AddonListLoader) moves each to its place after the entry it follows.
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

namespace catalog {

class NativeAdSpawnerOnAddonsList final : public engine::Component {
public:
    static constexpr int AD_INTERVAL = 3;

    // Authored.
    engine::Template _nativeAdPrefab;

    // Appends 1, 1 + AD_INTERVAL, ... up to `addonsCount` to the ad positions (not cleared first).
    void SetAdPositionsInList(int addonsCount);
    // Whether an ad follows entry number `addonsLoaded` (1-based).
    bool IsAdPosition(int addonsLoaded) const;
    // Places an ad when entry number `addonsLoaded` (1-based) is an ad position; the ad's object,
    // or null.
    engine::SceneObject* AddAdToList(int addonsLoaded);
    // How many ad positions are at most `addonsLoaded`: the ads before entry `addonsLoaded` + 1.
    std::size_t AdPositionsUpTo(int addonsLoaded) const;

    const std::vector<int>& adPositionsInList() const { return _adPositionsInList; }

private:
    std::vector<int> _adPositionsInList;
    // One call fills them in order; the list asks once per entry, so a sorted list is searched
    // by halving rather than read through.
    bool positionsSorted_ = true;
};

}  // namespace catalog
