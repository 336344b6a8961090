#pragma once
// Loads "NextScene" in every frame in which its object is closer than 10 units to targetPoint.
#include "engine/Component.h"

namespace driving {

class SceneChanger final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> targetPoint;

    void Update() override;
};

}  // namespace driving
