#pragma once
// Before its first frame, switches the scene's fog on with fogColor and fogDensity.
#include "engine/Component.h"

namespace driving {

class FogController final : public engine::Component {
public:
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.1f;

    void Start() override;
};

}  // namespace driving
