#pragma once
#include <functional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

using render::TextAlign;

class Text final : public Graphic {
public:
    static constexpr std::uint32_t kKindBit = kind::Text;
    std::uint32_t kindBits() const override { return Graphic::kindBits() | kKindBit; }
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 40;  // canvas units
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;

    // Size of the text laid out within `wrapWidth` canvas units (0: no wrapping).
    Vec2 PreferredSize(float wrapWidth) const;
};

// How text is measured; the renderer's fonts set it. Without it an estimate is used.
using TextMeasureFn = std::function<Vec2(const std::string& text, float fontSize, float wrapWidth, bool bold)>;
void SetTextMeasurer(TextMeasureFn fn);

}  // namespace engine::ui
