#pragma once
// Keeps its object at target's position + offset (world axes) and looking at the target, world up.
#include "engine/Component.h"

namespace driving {

class CameraFollow final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Vec3 offset{};

    void Update() override;
};

}  // namespace driving
