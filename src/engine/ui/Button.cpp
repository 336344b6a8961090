#include "engine/ui/Button.h"

#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(sceneObject());
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A handler may add or remove handlers, or destroy this button.
    auto handlers = handlers_;
    Logger& log = scene().log();
    for (auto& h : handlers) {
        try {
            h();
        } catch (...) {
            log.Exception(std::current_exception(), "click handler");
        }
    }
}

}  // namespace engine::ui
