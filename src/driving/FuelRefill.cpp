#include "driving/FuelRefill.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace driving {

void FuelRefill::Start() { fuelDisplay = GetComponent<FuelDisplay>(); }

void FuelRefill::OnTriggerEnter(engine::physics::Collider& other) {
    if (other.sceneObject().tag != "FuelStation") return;
    if (!fuelDisplay) fuelDisplay = GetComponent<FuelDisplay>();  // an entry before the first frame
    fuelDisplay->fuel = std::min(fuelDisplay->fuel + refillAmount, 100.0f);
}

}  // namespace driving
