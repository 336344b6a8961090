/*
 * Follows the chain from the ads controller to its first network; if either link is null, the
 * result has a null pool and a zero mask.
 */
#include "ads/native/NativeAdSetup.h"

#include "ads/AdsController.h"
#include "ads/FirstNetwork.h"

namespace ads::native {

NativeAdSetup NativeAdSetupOfAdsController() {
    auto* controller = AdsController::Instance();
    IFirstNetwork* network = controller ? controller->AdmobController() : nullptr;
    if (!network) return {};
    return {network->nativeAdPool(), network->parameters().NativeDisablerLayer};
}

}  // namespace ads::native
