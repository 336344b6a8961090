/*
 * Writes the chosen add-on's localized name into the text beside it when the object wakes, using
 * the localization that Construct resolved.
 */
#include "catalog/ChosenAddonNameText.h"

#include "catalog/ChosenAddon.h"
#include "catalog/CurrentAddonContainer.h"
#include "engine/DiContainer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"

namespace catalog {

void ChosenAddonNameText::Construct(engine::DiContainer& container) {
    _localization = &container.Resolve<platform::Localization>();
}

void ChosenAddonNameText::Awake() {
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    auto* text = sceneObject().GetComponent<engine::ui::Text>();
    // No choice, no text element or no injection: Awake leaves quietly and throws nothing.
    if (!addon || !text || !_localization) return;
    text->SetText(LocalizedAddonName(*_localization, *addon));
}

}  // namespace catalog
