/*
 * Copies the fields into the scene once, so changing them later leaves the fog as it is.
 */
#include "driving/FogController.h"

#include "engine/Scene.h"

namespace driving {

void FogController::Start() {
    auto& fog = scene().fog;
    fog.enabled = true;
    fog.color = fogColor;
    fog.density = fogDensity;
}

}  // namespace driving
