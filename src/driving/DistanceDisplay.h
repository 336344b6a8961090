#pragma once
// "Distance: " + the rounded straight-line distance to destination + " meters".
#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace driving {

class DistanceDisplay final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> destination;
    engine::Ref<engine::ui::Text> distanceText;

    void Update() override;
};

}  // namespace driving
