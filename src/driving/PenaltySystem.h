#pragma once
// Five penalty points for each contact with an "Obstacle", shown as "Penalty Points: " + points
// (nothing is written before the first one).
#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace driving {

class PenaltySystem final : public engine::Component {
public:
    int penaltyPoints = 0;
    engine::Ref<engine::ui::Text> penaltyText;

    void OnCollisionEnter(const engine::physics::Collision& collision) override;
};

}  // namespace driving
