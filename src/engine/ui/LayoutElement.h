#pragma once
#include "engine/Component.h"

namespace engine::ui {

// Overrides the size a layout group gives this object. Negative values mean "not set".
class LayoutElement final : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    float minWidth = -1;
    float minHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace engine::ui
