#include "app/AndroidBackButtonHandler.h"

#include "app/PageOpener.h"
#include "engine/DiContainer.h"
#include "engine/Input.h"

namespace app {

void AndroidBackButtonHandler::Construct(engine::DiContainer& container) { _pageOpener = &container.Resolve<PageOpener>(); }

void AndroidBackButtonHandler::Update() {
    if (input().GetKeyDown(engine::Key::Back)) _pageOpener->AndroidBackButtonHandler();
}

}  // namespace app
