/*
 * Polls the back key on each Update and keeps the created pop-up in a Ref. Once that pop-up is
 * destroyed the Ref yields null, so the next press opens a new one.
 */
#include "shell/ShowExitAppPopUp.h"

#include "engine/DiContainer.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace shell {

void ShowExitAppPopUp::Construct(engine::DiContainer& container) { _diContainer = &container; }

void ShowExitAppPopUp::Update() {
    if (!input().GetKeyDown(engine::Key::Back) || _exitAppPopUp.get()) return;
    if (!_diContainer)
        throw engine::NullReferenceError("ShowExitAppPopUp was not injected: build the page through the DI container");
    _exitAppPopUp = &_diContainer->Instantiate(_exitAppPopUpPrefab, sceneObject());
}

}  // namespace shell
