#pragma once
// An app-open ad adapter of one network.
#include "ads/IFullScreenAd.h"

namespace ads {

class IAppOpenAd : public IFullScreenAd {};

}  // namespace ads
