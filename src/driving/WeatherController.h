#pragma once
// At the start and then every weatherChangeInterval seconds, draws 0, 1 or 2 with equal chance:
// rain, snow or clear (the effects' objects switched on and off to match).
#include <random>

#include "engine/Component.h"

namespace driving {

class WeatherController final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> rainParticles;
    engine::Ref<engine::SceneObject> snowParticles;
    float weatherChangeInterval = 30;
    std::mt19937* random = nullptr;  // the scene's seeded generator

    WeatherController();
    void Start() override;
    void ChangeWeather();
};

}  // namespace driving
