/*
 * Resolves the navigator at injection and hooks the Button on the same object, so that a click
 * asks for a forward change to the authored page.
 */
#include "app/OpenPageOnClick.h"

#include "app/PageOpener.h"
#include "engine/DiContainer.h"
#include "engine/ui/Button.h"

namespace app {

void OpenPageOnClick::Construct(engine::DiContainer& container) { _pageOpener = &container.Resolve<PageOpener>(); }

void OpenPageOnClick::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) throw engine::NullReferenceError("OpenPageOnClick on '" + sceneObject().name() + "' has no Button");
    button->AddClickHandler([this] { OpenPage(); });
}

void OpenPageOnClick::OpenPage() { _pageOpener->Open(_pageToOpen); }

}  // namespace app
