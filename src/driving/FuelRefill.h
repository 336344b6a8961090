#pragma once
// Adds refillAmount fuel (up to 100) to its object's FuelDisplay each time it enters a trigger
// tagged "FuelStation".
#include "driving/FuelDisplay.h"
#include "engine/Component.h"

namespace driving {

class FuelRefill final : public engine::Component {
public:
    float refillAmount = 20;
    engine::Ref<FuelDisplay> fuelDisplay;  // its own object's, taken before the first frame

    void Start() override;
    void OnTriggerEnter(engine::physics::Collider& other) override;
};

}  // namespace driving
