#include "shell/HidePopUpButton.h"

#include "ads/AdsController.h"
#include "engine/Errors.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "shell/PopUpFade.h"

namespace shell {

void HidePopUpButton::Awake() {
    _canvasGroup = sceneObject().GetComponent<engine::ui::CanvasGroup>();
    if (auto* button = _hideButton.get()) button->AddClickHandler([this] { HidePopUp(); });
    input().AddModalKeyHandler(sceneObject().lifetime(), [self = engine::Ref<HidePopUpButton>(this)](engine::Key key) {
        auto* popUp = self.get();
        if (key != engine::Key::Back || !popUp || popUp->hiding_) return false;
        popUp->HidePopUp();
        return true;
    });
}

void HidePopUpButton::HidePopUp() {
    hiding_ = true;
    if (auto* ads = ads::AdsController::Instance()) ads->ShowBanner();
    auto* group = _canvasGroup.get();
    if (!group)
        throw engine::NullReferenceError("HidePopUpButton on '" + sceneObject().name() + "' has no CanvasGroup");
    group->alpha = 1;
    FadePopUp(scene(), *group, 0, _animationTime)->OnComplete([self = engine::Ref<engine::SceneObject>(sceneObject())] {
        if (auto* o = self.get()) o->scene().Destroy(*o);
    });
}

}  // namespace shell
