#pragma once
// "Speed: " + the rounded length of its rigid body's velocity + " km/h" (world units per second,
// unconverted).
#include "engine/Component.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

namespace driving {

class SpeedDisplay final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> speedText;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody> rb_;
};

}  // namespace driving
