/*
 * Handles the two sides independently, so both lights can be on together.
 */
#include "driving/IndicatorController.h"

#include "engine/Input.h"

namespace driving {

void IndicatorController::Update() {
    if (input().GetKeyDown(engine::Key::Left)) {
        // The flag decides, not the light: one authored on stays on at the first press.
        leftOn = !leftOn;
        leftIndicator->SetEnabled(leftOn);
    }
    if (input().GetKeyDown(engine::Key::Right)) {
        rightOn = !rightOn;
        rightIndicator->SetEnabled(rightOn);
    }
}

}  // namespace driving
