#pragma once
// A day of dayDuration seconds: timeOfDay runs from 0 to 1 and starts again (the remainder
// dropped); the sun turns timeOfDay × 360° about x and its intensity is
// 0.5 + 0.5 × clamp(cos(timeOfDay × π), 0, 1).
#include "engine/Component.h"
#include "engine/Light.h"

namespace driving {

class TimeOfDayController final : public engine::Component {
public:
    engine::Ref<engine::Light> sunLight;
    float dayDuration = 60;
    float timeOfDay = 0;

    void Update() override;
    void UpdateLighting();
};

}  // namespace driving
