#pragma once
// Shifts up one gear a frame above speed 10, down one below 5, and in every frame points its rigid
// body's motion over the ground straight forward with its length times the current gear's ratio
// (so the ratio compounds from frame to frame). The vertical part of the velocity (a fall) stays.
#include <vector>

#include "engine/Component.h"
#include "engine/physics/Rigidbody.h"

namespace driving {

class TransmissionController final : public engine::Component {
public:
    std::vector<float> gearRatios;  // authored; at least one
    int currentGear = 0;
    float speed = 0;
    engine::Ref<engine::physics::Rigidbody> rb;

    void Start() override;
    void Update() override;
    void ApplyGear();
};

}  // namespace driving
