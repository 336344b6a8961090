#pragma once
#include <functional>
#include <optional>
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
    // For names and button labels: drawn smaller, down to minFontSize, rather than running out of
    // their box or splitting a word between lines.
    bool shrinkToFit = false;
    float minFontSize = 16;

    // Size of the text laid out within `wrapWidth` canvas units (0: no wrapping).
    Vec2 PreferredSize(float wrapWidth) const;
    // The font size the text is drawn at in a box of that size (canvas units): fontSize, or with
    // shrinkToFit the largest size at which it fits the box with every word whole.
    float FittedFontSize(Vec2 box) const;

private:
    struct Fitted {
        std::string text;
        float fontSize = 0, minFontSize = 0;
        Vec2 box;
        bool wrap = false, bold = false;
        unsigned measurer = 0;
        float result = 0;
    };
    mutable std::optional<Fitted> fitted_;  // the last answer: a label is fitted once, not every frame
};

// What measuring a text tells: its size, and whether a word had to be split between lines.
struct TextMetrics {
    Vec2 size;
    bool brokeWords = false;
};

// How text is measured; the renderer's fonts set it. Without it an estimate is used.
using TextMeasureFn = std::function<TextMetrics(const std::string& text, float fontSize, float wrapWidth, bool bold)>;
void SetTextMeasurer(TextMeasureFn fn);

}  // namespace engine::ui
