#pragma once
// Graphic: something a canvas paints and the event system can hit.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Graphic : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::Graphic;
    std::uint32_t kindBits() const override { return kKindBit; }
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace engine::ui
