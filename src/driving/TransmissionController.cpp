#include "driving/TransmissionController.h"

#include <string>

#include "engine/Errors.h"

namespace driving {

void TransmissionController::Start() { rb = GetComponent<engine::physics::Rigidbody>(); }

void TransmissionController::Update() {
    speed = rb->velocity().Length();
    // Cast before subtracting, so an empty list gives -1 rather than a huge unsigned value.
    const int top = static_cast<int>(gearRatios.size()) - 1;
    // Speeds from 5 to 10 keep the current gear, which leaves a gap between the two shift points.
    if (speed > 10 && currentGear < top)
        ++currentGear;
    else if (speed < 5 && currentGear > 0)
        --currentGear;
    ApplyGear();
}

void TransmissionController::ApplyGear() {
    if (currentGear < 0 || static_cast<std::size_t>(currentGear) >= gearRatios.size())
        throw engine::ArgumentError("TransmissionController on '" + sceneObject().name() + "' has no gear " +
                                    std::to_string(currentGear) + " among its " + std::to_string(gearRatios.size()) +
                                    " gear ratios");
    // The gear turns and scales the motion over the ground; the fall is gravity's, so that a truck
    // lifted by a knock comes down instead of hovering.
    const engine::Vec3 v = rb->velocity();
    const float ground = engine::Vec3{v.x, 0, v.z}.Length();
    const float ratio = gearRatios[static_cast<std::size_t>(currentGear)];
    rb->SetVelocity(sceneObject().Forward() * (ground * ratio) + engine::Vec3{0, v.y, 0});
}

}  // namespace driving
