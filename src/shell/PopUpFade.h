#pragma once
// The fade the pop-ups come and go with: the canvas group's alpha eased from its current value
// to `to` over `seconds` of game time (the default curve).
#include "engine/OnceCallback.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class Scene;
}

namespace shell {

engine::TweenHandle FadePopUp(engine::Scene& scene, engine::ui::CanvasGroup& group, float to, float seconds);

}  // namespace shell
