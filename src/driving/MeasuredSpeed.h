#pragma once
// How fast an object really moves: its displacement since the last sample over the frame's
// duration. The truck is driven by moving its object, not through its rigid body, so the body's
// velocity says nothing of a drive on the throttle; the speed readout and the engine's pitch read
// this instead. A frame of no game time (the game paused) keeps the last figure.
#include "engine/Math.h"

namespace driving {

class MeasuredSpeed {
public:
    // The speed in units per second after the object reached `position` in a frame of `deltaTime`.
    float Sample(engine::Vec3 position, float deltaTime);
    float speed() const { return speed_; }

private:
    engine::Vec3 last_{};
    bool hasLast_ = false;
    float speed_ = 0;
};

}  // namespace driving
