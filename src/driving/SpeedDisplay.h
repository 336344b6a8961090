#pragma once
// "Speed: " + the rounded speed at which its object really moves + " km/h" (world units per
// second, unconverted).
#include "driving/MeasuredSpeed.h"
#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace driving {

class SpeedDisplay final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> speedText;

    void Update() override;

private:
    MeasuredSpeed speed_;
};

}  // namespace driving
