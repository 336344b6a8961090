#include "platform/sim/AdSimulationDriver.h"

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/sim/AdSimulation.h"

namespace platform::sim {

void AdSimulationDriver::Awake() {
    simulation_.Attach(scene());
    simulation_.Tick(scene().clock().Now());
}

void AdSimulationDriver::Update() { simulation_.Tick(scene().clock().Now()); }

void AdSimulationDriver::OnDestroy() { simulation_.Detach(scene()); }

}  // namespace platform::sim
