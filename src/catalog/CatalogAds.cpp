/*
 * Forwards each call to the ads controller's instance, looked up anew every time.
 */
#include "catalog/CatalogAds.h"

#include "ads/AdsController.h"

namespace catalog::CatalogAds {

void ShowBanner() {
    if (auto* ads = ads::AdsController::Instance()) ads->ShowBanner();
}

void RequestInterstitial() {
    if (auto* ads = ads::AdsController::Instance()) ads->ShowInterAd({});
}

}  // namespace catalog::CatalogAds
