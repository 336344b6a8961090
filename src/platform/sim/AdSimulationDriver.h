#pragma once
// AdSimulationDriver: the component that ties an AdSimulation to the scene it lives in: it
// attaches the simulation when it wakes, feeds it the clock every frame (latencies and banner
// refreshes run on real time, also while the time scale is 0) and detaches it when destroyed.
// Main thread only.
#include "engine/Component.h"

namespace platform::sim {

class AdSimulation;

class AdSimulationDriver final : public engine::Component {
public:
    explicit AdSimulationDriver(AdSimulation& simulation) : simulation_(simulation) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    AdSimulation& simulation_;
};

}  // namespace platform::sim
