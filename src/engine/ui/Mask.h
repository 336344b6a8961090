#pragma once
#include "engine/Component.h"

namespace engine::ui {

// Nothing of the object's children is painted or hit outside its rectangle.
class Mask final : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
