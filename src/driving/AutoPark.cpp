#include "driving/AutoPark.h"

#include "engine/Input.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace driving {

void AutoPark::Update() {
    if (input().GetKeyDown(engine::Key::P)) ParkTruck(this).Forget();
}

engine::Task<> AutoPark::ParkTruck(engine::Ref<AutoPark> self) {
    // The routine holds a Ref, not the component: it ends (canceled) if the truck goes first.
    while (engine::Vec3::Distance(self->sceneObject().position(), self->parkingSpot->position()) > 1) {
        engine::SceneObject& truck = self->sceneObject();
        truck.SetPosition(engine::Vec3::MoveTowards(truck.position(), self->parkingSpot->position(),
                                                    self->parkingSpeed * self->time().deltaTime));
        co_await self->NextFrame();
    }
    self->scene().log().Info("Truck Parked!");
}

}  // namespace driving
