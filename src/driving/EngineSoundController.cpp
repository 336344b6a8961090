#include "driving/EngineSoundController.h"

#include <algorithm>

#include "engine/Time.h"

namespace driving {

void EngineSoundController::Update() {
    const float speed = speed_.Sample(sceneObject().position(), time().deltaTime);
    engineSound->SetPitch(minPitch + std::min(speed / 100.0f, 1.0f) * (maxPitch - minPitch));
}

}  // namespace driving
