/*
 * Serves an app-open request from the first loaded adapter and blocks further ones until that
 * adapter has answered.
 */
#include "ads/AppOpenAdWaterfall.h"

namespace ads {

void AppOpenAdWaterfall::ShowAd(AdsCallback callback) {
    if (!*_isAppOpenClosed) return;
    IAppOpenAd* ad = GetLoadedAd();
    if (!ad) {
        if (callback) callback(AdsResult::NotReady);
        return;
    }
    *_isAppOpenClosed = false;
    ad->ShowAd([closed = _isAppOpenClosed, callback = std::move(callback)](AdsResult result) {
        // The flag is still false here, so a request made from inside the callback is dropped.
        if (callback) callback(result);
        *closed = true;
    });
}

}  // namespace ads
