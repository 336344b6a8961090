/*
 * Hooks AppReview::RateByLink to the Button on its own object; without one, nothing happens.
 */
#include "shell/RateUsButton.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "shell/AppReview.h"

namespace shell {

void RateUsButton::Awake() {
    if (auto* button = sceneObject().GetComponent<engine::ui::Button>())
        button->AddClickHandler(&AppReview::RateByLink);
}

}  // namespace shell
