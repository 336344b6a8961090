/*
 * Polls the back key and passes a press first to the ads, then to the page navigator.
 */
#include "app/AndroidBackButtonHandler.h"

#include "ads/AdsController.h"
#include "app/PageOpener.h"
#include "engine/DiContainer.h"
#include "engine/Input.h"

namespace app {

void AndroidBackButtonHandler::Construct(engine::DiContainer& container) {
    _pageOpener = &container.Resolve<PageOpener>();
}

void AndroidBackButtonHandler::Update() {
    if (!input().GetKeyDown(engine::Key::Back)) return;
    // Without an ads controller the navigation still happens, and it does not wait for the ad's
    // answer.
    if (auto* ads = ads::AdsController::Instance()) ads->ShowInterAd({});
    _pageOpener->AndroidBackButtonHandler();
}

}  // namespace app
