/*
 * Rewrites the text every frame from the distance between the two objects' positions, height
 * included.
 */
#include "driving/DistanceDisplay.h"

#include "driving/Readout.h"

namespace driving {

void DistanceDisplay::Update() {
    const float d = engine::Vec3::Distance(sceneObject().position(), destination->position());
    distanceText->SetText("Distance: " + WholeNumber(d) + " meters");
}

}  // namespace driving
