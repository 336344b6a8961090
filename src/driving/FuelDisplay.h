#pragma once
// Burns fuelConsumptionRate fuel a second, moving or not, down to 0, and shows it on fuelSlider.
#include "engine/Component.h"
#include "engine/ui/Slider.h"

namespace driving {

class FuelDisplay final : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> fuelSlider;
    float fuel = 100;
    float fuelConsumptionRate = 0.1f;

    void Update() override;
};

}  // namespace driving
