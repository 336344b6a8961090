/*
 * Walks up to the root; one enabled group with interactable off overrules any group nearer the
 * object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/SceneObject.h"

namespace engine::ui {

bool GroupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine::ui
