/*
 * Starts a tween on the scene that writes the group's alpha for as long as the group can be
 * reached.
 */
#include "shell/PopUpFade.h"

#include <memory>

#include "engine/Scene.h"

namespace shell {

engine::TweenHandle FadePopUp(engine::Scene& scene, engine::ui::CanvasGroup& group, float to, float seconds) {
    // Shared by both callbacks: one stores the starting alpha, the other interpolates from it.
    auto from = std::make_shared<float>(group.alpha);
    const engine::Ref<engine::ui::CanvasGroup> target(group);
    return scene.tweens().Start(
        group.lifetime(), seconds,
        [from, target] {
            if (auto* g = target.get()) *from = g->alpha;
        },
        [from, to, target](float t) {
            if (auto* g = target.get()) g->alpha = engine::Lerp(*from, to, t);
        });
}

}  // namespace shell
