#pragma once
// What the frame loop needs of a scene's physics world: one step per frame (step 7), on game time.
// The world itself lives in the physics library, which builds on the engine; a scene has one once a
// physics component has asked for it.
namespace engine {

class ScenePhysics {
public:
    virtual ~ScenePhysics() = default;
    // Advances the simulation by the frame's game time and reports the contacts that began and ended.
    virtual void Step(float gameDelta) = 0;
};

}  // namespace engine
