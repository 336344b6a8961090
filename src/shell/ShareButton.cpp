#include "shell/ShareButton.h"

#include "engine/DiContainer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/ShareSheet.h"
#include "platform/StoreSettings.h"
#include "shell/AppReview.h"

namespace shell {

void ShareButton::Construct(engine::DiContainer& container) {
    _shareSheet = &container.Resolve<platform::ShareSheet>();
    _store = &container.Resolve<platform::StoreSettings>();
}

void ShareButton::Awake() {
    if (auto* button = sceneObject().GetComponent<engine::ui::Button>())
        button->AddClickHandler([this] { ShowBoxShareWith(); });
}

void ShareButton::ShowBoxShareWith() {
    if (!_shareSheet || !_store)
        throw engine::NullReferenceError("ShareButton was not injected: build its page through the DI container");
    _shareSheet->Share(scene(), AppReview::AppDetailsUrl(*_store));
}

}  // namespace shell
