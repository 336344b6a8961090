#pragma once
#include "engine/Component.h"

namespace engine::ui {

// Nothing of the object's children is painted or hit outside its rectangle.
class Mask final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::Mask;
    std::uint32_t kindBits() const override { return kKindBit; }
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
