#pragma once
// The part the three full-screen waterfalls share: adapters of one kind in priority order (first
// added = highest), and the choice of the first one that has an ad loaded. A waterfall never
// starts loads; each adapter loads by itself. Main thread only.
#include <cstddef>
#include <list>

#include "ads/AdsResult.h"

namespace ads {

template <class TAd>
class FullScreenAdWaterfall {
public:
    // Appends `ad` at the lowest priority so far. The adapter must outlive the waterfall.
    void AddLastToWaterfall(TAd& ad) { ads_.push_back(&ad); }
    // Some adapter in the list has an ad loaded.
    bool IsLoaded() { return GetLoadedAd() != nullptr; }
    std::size_t size() const { return ads_.size(); }

protected:
    // The adapter that would serve a request now, or null.
    TAd* GetLoadedAd() {
        for (TAd* ad : ads_)
            if (ad->IsLoaded()) return ad;
        return nullptr;
    }

    // Hands the request to the first loaded adapter, which answers through `callback`; with none
    // loaded the answer is NotReady, at once.
    void ServeFirstLoaded(AdsCallback callback) {
        if (TAd* ad = GetLoadedAd()) {
            ad->ShowAd(std::move(callback));
            return;
        }
        std::move(callback).Run(AdsResult::NotReady);
    }

private:
    std::list<TAd*> ads_;
};

}  // namespace ads
