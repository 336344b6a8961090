/*
 * Computes one height per frame and writes it over each point's own, so differences in authored
 * height are lost.
 */
#include "driving/SuspensionController.h"

#include "engine/Time.h"

namespace driving {

void SuspensionController::Update() {
    // At strength 1 the height climbs from 0 to 1 in one second and returns in the next.
    const float height = engine::PingPong(static_cast<float>(time().time) * suspensionStrength, 1);
    for (auto& point : suspensionPoints) {
        engine::Vec3 p = point->localPosition();
        p.y = height;
        point->SetLocalPosition(p);
    }
}

}  // namespace driving
