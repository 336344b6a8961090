#include "shell/AppExitPopUp.h"

#include "engine/DiContainer.h"
#include "platform/AppControl.h"

namespace shell {

void AppExitPopUp::Construct(engine::DiContainer& container) { _app = &container.Resolve<platform::AppControl>(); }

void AppExitPopUp::Awake() {
    if (auto* button = _exitButton.get()) button->AddClickHandler([this] { ApplicationExit(); });
}

void AppExitPopUp::ApplicationExit() {
    if (!_app)
        throw engine::NullReferenceError("AppExitPopUp was not injected: build the pop-up through the DI container");
    _app->Quit();
}

}  // namespace shell
