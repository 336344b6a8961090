/*
 * Turns the safe area from screen units into anchor fractions; a screen without a positive size
 * leaves the anchors alone, which also avoids dividing by zero.
 */
#include "shell/SafeZoneFitter.h"

#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace shell {

void SafeZoneFitter::Start() {
    auto* rect = sceneObject().rectTransform();
    if (!rect)
        throw engine::NullReferenceError("SafeZoneFitter on '" + sceneObject().name() + "' has no RectTransform");
    const engine::ScreenInfo& s = scene().screen();
    if (s.width <= 0 || s.height <= 0) return;
    // On a height of 2000, safeY 100 and safeHeight 1800 give anchors 0.05 and 0.95.
    rect->SetAnchorMin({s.safeX / s.width, s.safeY / s.height});
    rect->SetAnchorMax({(s.safeX + s.safeWidth) / s.width, (s.safeY + s.safeHeight) / s.height});
}

}  // namespace shell
