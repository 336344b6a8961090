#pragma once
// Places obstacles ("SpawnObstacle"), every 10 seconds unless authored otherwise.
#include "driving/Spawner.h"

namespace driving {

class RoadObstaclesSpawner final : public Spawner {
public:
    std::vector<engine::Template> obstacles;

    RoadObstaclesSpawner();
    void SpawnObstacle() { Place(obstacles); }
};

}  // namespace driving
