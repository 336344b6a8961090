#pragma once
// Loses 10 % health (down to 0) on each contact with an "Obstacle" and shows
// "Vehicle Health: " + rounded health + "%".
#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace driving {

class VehicleCondition final : public engine::Component {
public:
    float vehicleHealth = 100;
    engine::Ref<engine::ui::Text> healthText;

    void Update() override;
    void OnCollisionEnter(const engine::physics::Collision& collision) override;
};

}  // namespace driving
