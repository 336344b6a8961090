#include "driving/PenaltySystem.h"

#include <string>

#include "engine/physics/Collision.h"

namespace driving {

void PenaltySystem::OnCollisionEnter(const engine::physics::Collision& collision) {
    if (collision.gameObject->tag != "Obstacle") return;
    penaltyPoints += 5;
    penaltyText->SetText("Penalty Points: " + std::to_string(penaltyPoints));
}

}  // namespace driving
