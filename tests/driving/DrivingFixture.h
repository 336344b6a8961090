#pragma once
// A headless scene with one "Truck" object (a rigid body without gravity, so that only the
// components under test change its velocity) and whatever a test adds to it.
#include <functional>

#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "support/Harness.h"

namespace testing_support {

struct TruckScene {
    engine::SceneObject* truck = nullptr;
    engine::physics::Rigidbody* rb = nullptr;
    testing_support::Harness h;

    explicit TruckScene(std::function<void(engine::Scene&, engine::SceneObject& truck)> build = {})
        : h([this, build](engine::Scene& s, engine::DiContainer&) {
              truck = &s.CreateRoot("Truck");
              rb = &truck->AddComponent<engine::physics::Rigidbody>();
              rb->useGravity = false;
              if (build) build(s, *truck);
          }) {}

    engine::Input& input() { return h.loop().input(); }
};

}  // namespace testing_support
