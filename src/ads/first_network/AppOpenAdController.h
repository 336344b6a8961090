#pragma once
// AppOpenAdController: the first network's app-open ad adapter. A show is answered Watched when the
// ad is closed and Error when it fails to display; then the next ad loads.
//
// Threading (in full in FullScreenAdapter.h):
// 1. ShowAd, IsLoaded and LoadAd run on the main thread.
// 2. The SDK's callbacks come on its own thread and only hand their whole bodies to the main
//    thread; every field is touched there only, without a lock.
// 3. Answers and the reloads after them run on the main thread, the frame after the SDK's event.
#include "ads/ContractAdapter.h"
#include "ads/IAppOpenAd.h"
#include "ads/first_network/FullScreenAdapter.h"

namespace ads::first_network {

class AppOpenAdController final : public ContractAdapter<IAppOpenAd, FullScreenAdapter> {
public:
    AppOpenAdController(std::string adId, AdmobController& admobController)
        : ContractAdapter(std::move(adId), admobController,
                          {&platform::sim::FirstNetworkSdk::LoadAppOpen, "Admob app open ad LoadAdError message is ",
                           FullScreenKind::WatchedOn::Closed}) {}
};

}  // namespace ads::first_network
