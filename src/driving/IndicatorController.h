#pragma once
// The left and right arrow keys flip leftOn / rightOn and light the matching indicator exactly when
// its flag is on. The flags start off whatever the lights' authored state.
#include "engine/Component.h"
#include "engine/Light.h"

namespace driving {

class IndicatorController final : public engine::Component {
public:
    engine::Ref<engine::Light> leftIndicator;
    engine::Ref<engine::Light> rightIndicator;
    bool leftOn = false;
    bool rightOn = false;

    void Update() override;
};

}  // namespace driving
