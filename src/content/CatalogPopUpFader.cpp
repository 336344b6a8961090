/*
 * Fades a pop-up in when it starts and out when its close button is pressed, hiding the ad banner
 * in between. Both fades drive the alpha of one CanvasGroup on the pop-up's object, which is added
 * if absent, and the object is destroyed only once the fade-out completes.
 */
#include "content/CatalogPopUpFader.h"

#include "catalog/CatalogAds.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace content {

namespace {

engine::ui::CanvasGroup& GroupOf(engine::SceneObject& object) {
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    return group ? *group : object.AddComponent<engine::ui::CanvasGroup>();
}

}  // namespace

void CatalogPopUpFader::Awake() {
    if (auto* button = _closeButton.get()) button->AddClickHandler([this] { Close(); });
}

void CatalogPopUpFader::Start() {
    catalog::CatalogAds::HideBanner();
    auto& group = GroupOf(sceneObject());
    // Set before the tween's first step, so the pop-up cannot flash at full strength.
    group.alpha = 0;
    scene().tweens().Value(group.lifetime(), 0, 1, FadeTime,
                           [g = engine::Ref<engine::ui::CanvasGroup>(group)](float a) {
                               if (auto* p = g.get()) p->alpha = a;
                           });
}

void CatalogPopUpFader::Close() {
    catalog::CatalogAds::ShowBanner();
    auto& group = GroupOf(sceneObject());
    group.alpha = 1;
    auto tween = scene().tweens().Value(group.lifetime(), 1, 0, FadeTime,
                                        [g = engine::Ref<engine::ui::CanvasGroup>(group)](float a) {
                                            if (auto* p = g.get()) p->alpha = a;
                                        });
    // The callback runs FadeTime later, so it holds a Ref and does nothing if the object has gone
    // by then.
    tween->OnComplete([self = engine::Ref<engine::SceneObject>(sceneObject())] {
        if (auto* o = self.get()) o->scene().Destroy(*o);
    });
}

}  // namespace content
