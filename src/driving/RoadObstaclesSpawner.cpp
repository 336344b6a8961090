/*
 * Ties the timer's method name to placing obstacles; both strings must stay equal for the repeated
 * call to find it.
 */
#include "driving/RoadObstaclesSpawner.h"

namespace driving {

RoadObstaclesSpawner::RoadObstaclesSpawner() : Spawner("SpawnObstacle", 10) {
    RegisterMethod("SpawnObstacle", [this] { SpawnObstacle(); });
}

}  // namespace driving
