#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
TextMeasureFn& Measurer() {
    static TextMeasureFn fn;
    return fn;
}

// About half an em per character, a line of 1.2 em: good enough when no font is loaded.
Vec2 Estimate(const std::string& text, float fontSize, float wrapWidth) {
    std::size_t chars = 0, longest = 0, lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, chars);
            chars = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++chars;
        }
    }
    longest = std::max(longest, chars);
    float width = static_cast<float>(longest) * fontSize * 0.5f;
    float height = static_cast<float>(lines) * fontSize * 1.2f;
    if (wrapWidth > 0 && width > wrapWidth) {
        height *= std::ceil(width / wrapWidth);
        width = wrapWidth;
    }
    return {width, height};
}
}  // namespace

void SetTextMeasurer(TextMeasureFn fn) { Measurer() = std::move(fn); }

Vec2 Text::PreferredSize(float wrapWidth) const {
    const float w = wrap ? wrapWidth : 0;
    if (Measurer()) return Measurer()(text, fontSize, w, bold);
    return Estimate(text, fontSize, w);
}

}  // namespace engine::ui
