#pragma once
// AppOpenAdController: the first network's app-open ad adapter. A show is answered Watched when the ad is
// closed and Error when it fails to display; then the next ad loads.
//
// Threading (in full in FullScreenAdapter.h):
// 1. ShowAd, IsLoaded and LoadAd run on the main thread.
// 2. The SDK's callbacks come on its own thread and only hand their whole bodies to the main
//    thread; every field is touched there only, without a lock.
// 3. Answers and the reloads after them run on the main thread, the frame after the SDK's event.
#include "ads/IAppOpenAd.h"
#include "ads/first_network/FullScreenAdapter.h"

namespace ads::first_network {

class AppOpenAdController final : public IAppOpenAd, public FullScreenAdapter {
public:
    AppOpenAdController(std::string adId, AdmobController& admobController);

    void ShowAd(AdsCallback callback) override { FullScreenAdapter::ShowAd(std::move(callback)); }
    bool IsLoaded() override { return FullScreenAdapter::IsLoaded(); }
    void LoadAd() override { FullScreenAdapter::LoadAd(); }

private:
    void RequestAd(const std::string& adId, platform::sim::FirstNetworkSdk::LoadCallback callback) override;
    void SubscribeEvents(const Ad& ad) override;
    void ShowHeldAd(const Ad& ad) override;
    void OnClosed();
};

}  // namespace ads::first_network
