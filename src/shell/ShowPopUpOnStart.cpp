/*
 * Hides the banner and fades the pop-up in, the reverse of HidePopUpButton.
 */
#include "shell/ShowPopUpOnStart.h"

#include "ads/AdsController.h"
#include "engine/Errors.h"
#include "engine/SceneObject.h"
#include "shell/PopUpFade.h"

namespace shell {

void ShowPopUpOnStart::Start() {
    _canvasGroup = sceneObject().GetComponent<engine::ui::CanvasGroup>();
    Show();
}

void ShowPopUpOnStart::Show() {
    if (auto* ads = ads::AdsController::Instance()) ads->HideBanner();
    auto* group = _canvasGroup.get();
    if (!group)
        throw engine::NullReferenceError("ShowPopUpOnStart on '" + sceneObject().name() + "' has no CanvasGroup");
    // FadePopUp starts from the current alpha; a group left at 1 would go from 1 to 1 with no
    // visible fade.
    group->alpha = 0;
    FadePopUp(scene(), *group, 1, _animationTime);
}

}  // namespace shell
