#pragma once
// toggleKey (L) switches the headlight on and off.
#include "engine/Component.h"
#include "engine/Keys.h"
#include "engine/Light.h"

namespace driving {

class HeadlightsController final : public engine::Component {
public:
    engine::Ref<engine::Light> headlight;
    engine::Key toggleKey = engine::Key::L;

    void Update() override;
};

}  // namespace driving
