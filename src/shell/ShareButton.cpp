#include "shell/ShareButton.h"

#include "engine/DiContainer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/ShareSheet.h"
#include "platform/StoreSettings.h"
#include "shell/AppReview.h"

namespace shell {

void ShareButton::Construct(engine::DiContainer& container) {
    // Pages built in scenes without sharing (tests of other parts) keep a button that does nothing.
    if (container.HasBinding<platform::ShareSheet>()) _shareSheet = &container.Resolve<platform::ShareSheet>();
    if (container.HasBinding<platform::StoreSettings>()) _store = &container.Resolve<platform::StoreSettings>();
}

void ShareButton::Awake() {
    if (auto* button = sceneObject().GetComponent<engine::ui::Button>())
        button->AddClickHandler([this] { ShowBoxShareWith(); });
}

void ShareButton::ShowBoxShareWith() {
    if (!_shareSheet || !_store) return;
    _shareSheet->Share(scene(), AppReview::AppDetailsUrl(*_store));
}

}  // namespace shell
