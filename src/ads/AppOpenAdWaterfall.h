#pragma once
// App-open ads (first network only). While a show it handed out has not answered, further
// requests are dropped without an answer: the ads controller never asks then, because it lets
// only one full-screen show run at a time. Main thread only.
#include <memory>

#include "ads/FullScreenAdWaterfall.h"
#include "ads/IAppOpenAd.h"

namespace ads {

class AppOpenAdWaterfall final : public FullScreenAdWaterfall<IAppOpenAd> {
public:
    void ShowAd(AdsCallback callback);
    bool isAppOpenClosed() const { return *_isAppOpenClosed; }

private:
    // Shared with the combined callback, so a late answer never writes into a gone waterfall.
    std::shared_ptr<bool> _isAppOpenClosed = std::make_shared<bool>(true);
};

}  // namespace ads
