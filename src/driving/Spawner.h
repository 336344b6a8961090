#pragma once
// What the two road spawners share: a repeating timed call, first after 2 seconds and then every
// spawnInterval seconds, that places a template picked with equal chance at (x, 0, own z + 50),
// x drawn from −10 to 9, unturned, as a root of the scene.
//
// A drive of any length holds only what is near the truck: before each placement the spawner
// removes what it placed that is now farther than keepWithin from it (left behind), and the
// oldest of what it placed beyond maxPlaced (a truck standing still gets a new object at the same
// spot every few seconds). A spot within clearOfStart of where the spawner started is skipped, so
// that the first seconds of a drive are not spent hitting what appeared in front of the truck
// (the draws are made all the same).
#include <cstddef>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

namespace driving {

class Spawner : public engine::Component {
public:
    float spawnInterval;
    std::mt19937* random = nullptr;  // the scene's seeded generator
    float keepWithin = std::numeric_limits<float>::infinity();
    std::size_t maxPlaced = std::numeric_limits<std::size_t>::max();
    float clearOfStart = 0;

    void Start() override;
    // Placements made so far, and how many of them are still in the scene.
    std::size_t placedCount() const { return placed_; }
    std::size_t liveCount() const { return live_.size(); }

protected:
    Spawner(std::string method, float interval);
    void Place(const std::vector<engine::Template>& templates);

private:
    void DropFarAndOld();

    std::string method_;
    std::size_t placed_ = 0;
    engine::Vec3 start_{};
    std::deque<engine::Ref<engine::SceneObject>> live_;  // oldest first
};

}  // namespace driving
