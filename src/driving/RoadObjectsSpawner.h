#pragma once
// Places road objects ("SpawnObject"), every 5 seconds unless authored otherwise.
#include "driving/Spawner.h"

namespace driving {

class RoadObjectsSpawner final : public Spawner {
public:
    std::vector<engine::Template> roadObjects;

    RoadObjectsSpawner();
    void SpawnObject() { Place(roadObjects); }
};

}  // namespace driving
