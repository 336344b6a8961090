#include "shell/ShowPopUpOnStart.h"

#include "ads/AdsController.h"
#include "engine/Errors.h"
#include "engine/SceneObject.h"
#include "shell/PopUpFade.h"

namespace shell {

void ShowPopUpOnStart::Awake() {
    _canvasGroup = sceneObject().GetComponent<engine::ui::CanvasGroup>();
    if (auto* ads = ads::AdsController::Instance()) ads->HideBanner();
    auto* group = _canvasGroup.get();
    if (!group)
        throw engine::NullReferenceError("ShowPopUpOnStart on '" + sceneObject().name() + "' has no CanvasGroup");
    group->alpha = 0;
}

void ShowPopUpOnStart::Start() {
    if (auto* group = _canvasGroup.get()) FadePopUp(scene(), *group, 1, _animationTime);
}

}  // namespace shell
