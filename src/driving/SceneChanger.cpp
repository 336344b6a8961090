/*
 * Compares the straight-line distance, height included, against a strict limit, so exactly 10
 * units does not load.
 */
#include "driving/SceneChanger.h"

#include "engine/Scene.h"

namespace driving {

void SceneChanger::Update() {
    if (engine::Vec3::Distance(sceneObject().position(), targetPoint->position()) < 10) scene().LoadScene("NextScene");
}

}  // namespace driving
