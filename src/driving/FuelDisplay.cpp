/*
 * Drains fuel by elapsed time and writes the slider every frame, so fuel added elsewhere shows at
 * the next update.
 */
#include "driving/FuelDisplay.h"

#include "engine/Time.h"

namespace driving {

void FuelDisplay::Update() {
    fuel -= fuelConsumptionRate * time().deltaTime;
    if (fuel <= 0) fuel = 0;
    fuelSlider->SetValue(fuel);
}

}  // namespace driving
