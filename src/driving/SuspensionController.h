#pragma once
// Bounces every suspension point together: its local height becomes the triangle wave
// PingPong(game time × suspensionStrength, 1); its local x and z stay.
#include <vector>

#include "engine/Component.h"

namespace driving {

class SuspensionController final : public engine::Component {
public:
    float suspensionStrength = 1;
    std::vector<engine::Ref<engine::SceneObject>> suspensionPoints;

    void Update() override;
};

}  // namespace driving
