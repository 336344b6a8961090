/*
 * Wires the Button on its own object, if present, to the static AppReview::OpenMoreMods.
 */
#include "shell/MoreModsButton.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "shell/AppReview.h"

namespace shell {

void MoreModsButton::Awake() {
    if (auto* button = sceneObject().GetComponent<engine::ui::Button>())
        button->AddClickHandler(&AppReview::OpenMoreMods);
}

}  // namespace shell
