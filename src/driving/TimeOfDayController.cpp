/*
 * Advances the day fraction by frame time, then derives the sun's pitch and brightness from it.
 */
#include "driving/TimeOfDayController.h"

#include <cmath>

#include "engine/Time.h"

namespace driving {

void TimeOfDayController::Update() {
    timeOfDay += time().deltaTime / dayDuration;
    if (timeOfDay > 1) timeOfDay = 0;
    UpdateLighting();
}

void TimeOfDayController::UpdateLighting() {
    sunLight->sceneObject().SetEulerAngles({timeOfDay * 360.0f, 0, 0});
    // The clamp keeps intensity at 0.5 once timeOfDay passes 0.5; at 0.25 it is about 0.85.
    sunLight->intensity = 0.5f + 0.5f * engine::Clamp01(std::cos(timeOfDay * 3.14159265358979f));
}

}  // namespace driving
