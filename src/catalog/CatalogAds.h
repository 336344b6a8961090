#pragma once
// The ad calls the catalog pages and pop-ups make. Without an ads controller in the
// scene (a test scene, say) they do nothing: ads never stand in the way of navigation.
namespace catalog::CatalogAds {

// ShowBanner of the controller's single instance.
void ShowBanner();
// ShowInterAd with no callback: the controller alone decides whether one is shown.
void RequestInterstitial();

}  // namespace catalog::CatalogAds
