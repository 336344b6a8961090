#include "driving/SpeedDisplay.h"

#include "driving/Readout.h"
#include "engine/Time.h"

namespace driving {

void SpeedDisplay::Update() {
    const float speed = speed_.Sample(sceneObject().position(), time().deltaTime);
    speedText->SetText("Speed: " + WholeNumber(speed) + " km/h");
}

}  // namespace driving
