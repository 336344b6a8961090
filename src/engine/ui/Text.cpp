#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
TextMeasureFn& Measurer() {
    static TextMeasureFn fn;
    return fn;
}
// Counts the measurers set, so that a fitted size measured with an earlier one is not reused.
unsigned& MeasurerGeneration() {
    static unsigned generation = 0;
    return generation;
}

// About half an em per character, a line of 1.2 em: good enough when no font is loaded.
TextMetrics Estimate(const std::string& text, float fontSize, float wrapWidth) {
    std::size_t chars = 0, longest = 0, lines = 1, word = 0, longestWord = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, chars);
            chars = 0;
        }
        if (c == '\n' || c == ' ') {
            word = 0;
        } else if ((c & 0xC0) != 0x80) {
            longestWord = std::max(longestWord, ++word);
        }
        if (c != '\n' && (c & 0xC0) != 0x80) ++chars;
    }
    longest = std::max(longest, chars);
    const float em = fontSize * 0.5f;
    float width = static_cast<float>(longest) * em;
    float height = static_cast<float>(lines) * fontSize * 1.2f;
    if (wrapWidth > 0 && width > wrapWidth) {
        height *= std::ceil(width / wrapWidth);
        width = wrapWidth;
    }
    return {{width, height}, wrapWidth > 0 && static_cast<float>(longestWord) * em > wrapWidth};
}

TextMetrics Measure(const std::string& text, float fontSize, float wrapWidth, bool bold) {
    if (Measurer()) return Measurer()(text, fontSize, wrapWidth, bold);
    return Estimate(text, fontSize, wrapWidth);
}
}  // namespace

void SetTextMeasurer(TextMeasureFn fn) {
    Measurer() = std::move(fn);
    ++MeasurerGeneration();
}

Vec2 Text::PreferredSize(float wrapWidth) const { return Measure(text_, fontSize_, wrap_ ? wrapWidth : 0, bold_).size; }

Vec2 Text::DrawnSize(Vec2 box) const {
    return Measure(text_, FittedFontSize(box), wrap_ ? std::max(box.x - 2, 0.0f) : 0, bold_).size;
}

float Text::FittedFontSize(Vec2 box) const {
    if (!shrinkToFit_ || text_.empty() || box.x <= 2 || box.y <= 0 || fontSize_ <= minFontSize_) return fontSize_;
    if (fitted_ && fitted_->text == text_ && fitted_->fontSize == fontSize_ && fitted_->minFontSize == minFontSize_ &&
        fitted_->box.x == box.x && fitted_->box.y == box.y && fitted_->wrap == wrap_ && fitted_->bold == bold_ &&
        fitted_->measurer == MeasurerGeneration())
        return fitted_->result;
    // Two units to spare across: the painter wraps at the box's width snapped to whole pixels.
    const float width = box.x - 2;
    const auto fitting = [&](const TextMetrics& m) {
        return !m.brokeWords && m.size.x <= width && m.size.y <= box.y + 0.5f;
    };
    const TextMetrics authored = Measure(text_, fontSize_, wrap_ ? width : 0, bold_);
    float result = fontSize_;
    if (!fitting(authored)) {
        // Whole sizes between the smallest allowed (taken even when it does not fit) and the authored one.
        float low = std::floor(minFontSize_), high = std::ceil(fontSize_) - 1;
        result = low;
        const auto probe = [&](float size) {
            const bool fits = fitting(Measure(text_, size, wrap_ ? width : 0, bold_));
            if (fits) {
                result = size;
                low = size + 1;
            } else {
                high = size - 1;
            }
            return fits;
        };
        // Each size new to the fonts costs a face and its glyphs, so the search starts where the
        // authored size's extent points: a line's width grows with the size, a wrapped text's
        // height about with its square. The size beside the guess settles it when the guess was
        // right; halving finds the size when it was not.
        float ratio = (box.y + 0.5f) / std::max(authored.size.y, 1.0f);
        ratio = wrap_ ? std::sqrt(ratio) : std::min(ratio, width / std::max(authored.size.x, 1.0f));
        if (low <= high) {
            const bool fits = probe(std::clamp(std::floor(fontSize_ * ratio), low, high));
            if (low <= high) probe(fits ? low : high);
        }
        while (low <= high) probe(std::floor((low + high) / 2));
        result = std::max(result, minFontSize_);
    }
    if (!fitted_) fitted_ = std::make_unique<Fitted>();
    *fitted_ = Fitted{text_, fontSize_, minFontSize_, box, wrap_, bold_, MeasurerGeneration(), result};
    return result;
}

}  // namespace engine::ui
