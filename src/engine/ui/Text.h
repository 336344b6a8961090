#pragma once
#include <functional>
#include <memory>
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

    // Setters of what the size of the laid-out text depends on tell the layout.
    const std::string& text() const { return text_; }
    void SetText(std::string text) { SetLayoutInput(text_, std::move(text)); }
    float fontSize() const { return fontSize_; }  // canvas units
    void SetFontSize(float size) { SetLayoutInput(fontSize_, size); }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { SetLayoutInput(wrap_, wrap); }
    bool bold() const { return bold_; }
    void SetBold(bool bold) { SetLayoutInput(bold_, bold); }
    TextAlign alignment() const { return alignment_; }
    void SetAlignment(TextAlign alignment) { alignment_ = alignment; }
    // For names and button labels: drawn smaller, down to minFontSize, rather than running out of
    // their box or splitting a word between lines.
    bool shrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink) { shrinkToFit_ = shrink; }
    float minFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size) { minFontSize_ = size; }

    // Size of the text laid out within `wrapWidth` canvas units (0: no wrapping).
    Vec2 PreferredSize(float wrapWidth) const;
    // The font size the text is drawn at in a box of that size (canvas units): fontSize, or with
    // shrinkToFit the largest size at which it fits the box with every word whole.
    float FittedFontSize(Vec2 box) const;
    // The size the text takes when drawn in a box of that size: laid out at FittedFontSize,
    // wrapped at the box's width when it wraps. Larger than the box when it runs out of it.
    Vec2 DrawnSize(Vec2 box) const;

private:
    // The small fields first, so that they fill the room the base leaves after its own.
    bool wrap_ = true;
    bool bold_ = false;
    bool shrinkToFit_ = false;
    TextAlign alignment_ = TextAlign::MiddleCenter;
    float fontSize_ = 40;
    float minFontSize_ = 16;
    std::string text_;

    struct Fitted {
        std::string text;
        float fontSize = 0, minFontSize = 0;
        Vec2 box;
        bool wrap = false, bold = false;
        unsigned measurer = 0;
        float result = 0;
    };
    // The last answer: a label is fitted once, not every frame. Made at the first fitting, since
    // most texts of a long list are never drawn.
    mutable std::unique_ptr<Fitted> fitted_;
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
