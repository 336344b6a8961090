/*
 * Ties the timer's method name to placing road objects; the registered name must match the one
 * passed to Spawner.
 */
#include "driving/RoadObjectsSpawner.h"

namespace driving {

RoadObjectsSpawner::RoadObjectsSpawner() : Spawner("SpawnObject", 5) {
    RegisterMethod("SpawnObject", [this] { SpawnObject(); });
}

}  // namespace driving
