#pragma once
// What the two road spawners share: a repeating timed call, first after 2 seconds and then every
// spawnInterval seconds, that places a template picked with equal chance at (x, 0, own z + 50),
// x drawn from −10 to 9, unturned, as a root of the scene. Placed objects stay.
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

    void Start() override;
    std::size_t placedCount() const { return placed_; }

protected:
    Spawner(std::string method, float interval);
    void Place(const std::vector<engine::Template>& templates);

private:
    std::string method_;
    std::size_t placed_ = 0;
};

}  // namespace driving
