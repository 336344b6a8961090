#pragma once
#include "engine/Component.h"

namespace engine::ui {

// Overrides the size a layout group gives this object. Negative values mean "not set".
class LayoutElement final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::LayoutElement;
    std::uint32_t kindBits() const override { return kKindBit; }
    float preferredWidth = -1;
    float preferredHeight = -1;
    float minWidth = -1;
    float minHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace engine::ui
