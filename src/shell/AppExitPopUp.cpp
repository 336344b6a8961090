/*
 * Connects the exit button to AppControl::Quit. Construct takes the control only where one is
 * bound, so a scene without it still builds and the exception comes on the press.
 */
#include "shell/AppExitPopUp.h"

#include "engine/DiContainer.h"
#include "platform/AppControl.h"

namespace shell {

void AppExitPopUp::Construct(engine::DiContainer& container) {
    if (container.HasBinding<platform::AppControl>()) _app = &container.Resolve<platform::AppControl>();
}

void AppExitPopUp::Awake() {
    if (auto* button = _exitButton.get()) button->AddClickHandler([this] { ApplicationExit(); });
}

void AppExitPopUp::ApplicationExit() {
    if (!_app) throw engine::NullReferenceError("AppExitPopUp cannot quit: no AppControl was bound in the scene");
    _app->Quit();
}

}  // namespace shell
