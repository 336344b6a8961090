/*
 * Shows the length of the whole velocity, so falling counts as speed and reversing reads as
 * positive.
 */
#include "driving/SpeedDisplay.h"

#include "driving/Readout.h"

namespace driving {

void SpeedDisplay::Start() { rb_ = GetComponent<engine::Rigidbody>(); }

void SpeedDisplay::Update() { speedText->SetText("Speed: " + WholeNumber(rb_->velocity().Length()) + " km/h"); }

}  // namespace driving
