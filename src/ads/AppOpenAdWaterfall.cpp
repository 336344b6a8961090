#include "ads/AppOpenAdWaterfall.h"

namespace ads {

void AppOpenAdWaterfall::ShowAd(AdsCallback callback) {
    if (!*_isAppOpenClosed) return;
    IAppOpenAd* ad = GetLoadedAd();
    if (!ad) {
        std::move(callback).Run(AdsResult::NotReady);
        return;
    }
    *_isAppOpenClosed = false;
    ad->ShowAd([closed = _isAppOpenClosed, callback = std::move(callback)](AdsResult result) mutable {
        std::move(callback).Run(result);
        *closed = true;
    });
}

}  // namespace ads
