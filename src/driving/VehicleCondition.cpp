#include "driving/VehicleCondition.h"

#include "driving/Readout.h"
#include "engine/physics/Collision.h"

namespace driving {

void VehicleCondition::Update() { healthText->SetText("Vehicle Health: " + WholeNumber(vehicleHealth) + "%"); }

void VehicleCondition::OnCollisionEnter(const engine::physics::Collision& collision) {
    if (collision.gameObject->tag != "Obstacle") return;
    vehicleHealth -= 10;
    if (vehicleHealth <= 0) vehicleHealth = 0;
}

}  // namespace driving
