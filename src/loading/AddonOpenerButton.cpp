#include "loading/AddonOpenerButton.h"

#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "loading/AddonOpener.h"

namespace loading {

void AddonOpenerButton::Construct(engine::DiContainer& container) {
    _analytics = &container.Resolve<platform::Analytics>();
}

void AddonOpenerButton::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) throw engine::NullReferenceError("AddonOpenerButton needs a Button on " + sceneObject().name());
    // A component removed on its own leaves the button: the handler then does nothing.
    button->AddClickHandler([self = engine::Ref<AddonOpenerButton>(this)] {
        if (auto* opener = self.get()) opener->Open();
    });
}

void AddonOpenerButton::Open() {
    const auto& path = catalog::CurrentAddonPathToFileContainer::PathToFile();
    if (!path || path->empty())
        throw engine::NullReferenceError("there is no stored add-on file to open (the path to the file is empty)");
    if (!_analytics)
        throw engine::NullReferenceError("AddonOpenerButton has no analytics client: make it through the DI container");
    AddonOpener::OpenAddon(*path, scene().log(), *_analytics);
}

}  // namespace loading
