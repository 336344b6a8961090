#include "platform/sim/AdSimulationDriver.h"

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "platform/sim/AdSimulation.h"

namespace platform::sim {

void AdSimulationDriver::Awake() {
    simulation_.Attach(scene());
    simulation_.Tick(scene().clock().Now());
    // The network sees presses before the app's UI does, as its click areas are its own.
    scene().input().AddPressTaker(
        lifetime(), [&clicks = simulation_.first().nativeClicks()](engine::Vec2 screen, float screenHeight) {
            return clicks.TakePress(screen, screenHeight);
        });
}

void AdSimulationDriver::Update() { simulation_.Tick(scene().clock().Now()); }

void AdSimulationDriver::OnDestroy() { simulation_.Detach(scene()); }

}  // namespace platform::sim
