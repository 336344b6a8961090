#pragma once
// Each press of P starts one more parking run: the object moves straight towards parkingSpot by
// at most parkingSpeed × the frame's duration a frame until it is within 1 unit, then the run
// writes "Truck Parked!" to the debug log. Runs that go at the same time add up.
#include "engine/Component.h"
#include "engine/Task.h"

namespace driving {

class AutoPark final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> parkingSpot;
    float parkingSpeed = 2;

    void Update() override;

private:
    static engine::Task<> ParkTruck(engine::Ref<AutoPark> self);
};

}  // namespace driving
