/*
 * Flips the light from its current state, so a switch made elsewhere is respected.
 */
#include "driving/HeadlightsController.h"

#include "engine/Input.h"

namespace driving {

void HeadlightsController::Update() {
    if (input().GetKeyDown(toggleKey)) headlight->SetEnabled(!headlight->enabled());
}

}  // namespace driving
