#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Errors.h"
#include "engine/render/Fonts.h"
#include "engine/render/Utf8.h"

namespace engine::render {
namespace {

int WrapPixels(float wrapWidth) {
    return wrapWidth > 0 ? std::clamp(static_cast<int>(std::lround(wrapWidth)), 1, kMaxLineWidth) : 0;
}

// What a kept layout costs beside its texts.
constexpr std::size_t kLayoutEntryOverhead = 256;
constexpr std::string_view kEllipsis = "\u2026";

}  // namespace

// One layout in the making: breaks the text greedily, line by line, at the opportunities the
// line breaker gives. Advances of single glyphs are summed to see whether a piece fits; near the
// limit the shaped width of the whole line decides, as it renders (kerning included).
class Fonts::Builder {
public:
    Builder(Fonts& fonts, Face& face, std::string_view text, bool longer, int wrap, TextBox box)
        : fonts_(fonts), face_(face), text_(text), longer_(longer), wrap_(wrap) {
        layout_.lineHeight = TTF_FontLineSkip(face.font);
        if (box.width > 0) lineWidth_ = std::min(box.width, kMaxLineWidth);
        if (box.height > 0) {
            const int more = (box.height - TTF_FontHeight(face.font)) / std::max(1, layout_.lineHeight);
            maxLines_ = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, more)) + 1, 1, kMaxLayoutLines);
        }
    }

    TextLayout Build() {
        if (!text_.empty()) BreakAll();
        if (layout_.lines.empty() || (!stopped_ && !skipping_ && lineEnd_ > lineStart_)) Push(lineStart_, lineEnd_);
        if (longer_ && !layout_.cut) CutLastLine();
        for (const TextLine& line : layout_.lines) layout_.width = std::max(layout_.width, line.width);
        const int lines = static_cast<int>(layout_.lines.size());
        layout_.height = (lines - 1) * layout_.lineHeight + TTF_FontHeight(face_.font);
        return std::move(layout_);
    }

private:
    void BreakAll() {
        LineBreaker& breaker = *fonts_.breaker_;
        breaker.SetText(text_);
        std::size_t start = 0;
        while (auto next = breaker.Next()) {
            if (!Add(start, next->offset)) return;
            if (next->mandatory) {
                if (!skipping_ && !Push(lineStart_, lineEnd_)) return;
                lineStart_ = lineEnd_ = next->offset;
                estimate_ = 0;
                skipping_ = false;
            }
            start = next->offset;
        }
    }

    // Puts the segment [start, end) on the current line or begins a new one with it; false once
    // no more lines may be made.
    bool Add(std::size_t start, std::size_t end) {
        if (skipping_) return true;
        const std::string_view segment = text_.substr(start, end - start);
        const std::size_t visible = VisibleLength(segment);
        // Whether a piece fits is all that is asked of a long one: its sum may stop past twice the line.
        const int limit = wrap_ > 0 ? wrap_ : lineWidth_;
        const int visibleWidth = Advance(segment.substr(0, visible), 2 * limit);
        const int trailingWidth = Advance(segment.substr(visible), 2 * limit);
        if (visible == 0) {
            estimate_ += trailingWidth;
            return true;
        }
        if (wrap_ == 0) {
            if (!Fits(lineStart_, start + visible, estimate_ + visibleWidth, lineWidth_))
                return CutUnwrapped(start + visible);
        } else {
            if (lineEnd_ > lineStart_ && !Fits(lineStart_, start + visible, estimate_ + visibleWidth, wrap_)) {
                if (!Push(lineStart_, lineEnd_)) return false;
                lineStart_ = lineEnd_ = start;
                estimate_ = 0;
            }
            if (!Fits(lineStart_, start + visible, estimate_ + visibleWidth, wrap_)) {
                // A word that fits on no line is split between characters.
                layout_.brokeWords = true;
                if (!SplitWord(start + visible)) return false;
                estimate_ += trailingWidth;
                return true;
            }
        }
        lineEnd_ = start + visible;
        estimate_ += visibleWidth;
        estimate_ += trailingWidth;
        return true;
    }

    // Lays out [lineStart_, end) a character at a time, pushing each line that fills up; what is
    // left becomes the current line.
    bool SplitWord(std::size_t end) {
        LineBreaker& breaker = *fonts_.breaker_;
        std::size_t from = lineStart_, to = lineStart_;
        while (true) {
            int width = 0;
            while (to < end) {
                const std::size_t next = std::min(end, breaker.NextCharacter(to));
                const int step = Advance(text_.substr(to, next - to));
                if (to > from && width + step > wrap_) break;
                width += step;
                to = next;
            }
            if (to >= end) {
                lineStart_ = from;
                lineEnd_ = to;
                estimate_ = width;
                return true;
            }
            // The shaped width has the last word; it is rarely wider than the summed advances.
            int shaped = Width(text_.substr(from, to - from));
            while (shaped > wrap_ && PreviousCharacter(text_, to) > from) {
                to = PreviousCharacter(text_, to);
                shaped = Width(text_.substr(from, to - from));
            }
            if (!Push(from, to, shaped)) return false;
            from = to;
        }
    }

    // An unwrapped line wider than its box or than any texture may be: what fits of
    // [lineStart_, end) ends in "…" and the rest of its paragraph is skipped.
    bool CutUnwrapped(std::size_t end) {
        LineBreaker& breaker = *fonts_.breaker_;
        std::size_t to = lineStart_;
        int width = 0;
        while (to < end) {
            const std::size_t next = std::min(end, breaker.NextCharacter(to));
            const int step = Advance(text_.substr(to, next - to));
            if (width + step > lineWidth_) break;
            width += step;
            to = next;
        }
        if (!Push(lineStart_, to)) return false;
        CutLastLine();
        skipping_ = true;
        return true;
    }

    bool Fits(std::size_t from, std::size_t to, int estimate, int limit) {
        // Shaped lines differ a little from their summed advances (kerning, and each glyph's advance
        // rounded on its own: up to half a pixel a character): only near the limit is the shaped
        // width needed.
        const int rounding = static_cast<int>((to - from) / 2) + 1;
        if (estimate + rounding <= limit - limit / 16) return true;
        if (estimate > limit + limit / 8) return false;
        return Width(text_.substr(from, to - from)) <= limit;
    }

    // Adds a line; when the line limit is already reached the last line is cut instead, and false
    // tells the caller to stop.
    bool Push(std::size_t from, std::size_t to, int knownWidth = -1) {
        if (layout_.lines.size() >= maxLines_) {
            CutLastLine();
            stopped_ = true;
            return false;
        }
        std::string line(text_.substr(from, to - from));
        const int width = knownWidth >= 0 ? knownWidth : Width(line);
        layout_.lines.push_back({std::move(line), width});
        return true;
    }

    void CutLastLine() {
        TextLine& last = layout_.lines.back();
        last = Ellipsized(last.text, wrap_ > 0 ? wrap_ : lineWidth_);
        layout_.cut = true;
    }

    // The line with "…" at its end, characters dropped from the end until it fits.
    TextLine Ellipsized(std::string line, int limit) {
        while (true) {
            line.resize(VisibleLength(line));
            std::string shown = line + std::string(kEllipsis);
            const int width = Width(shown);
            if (width <= limit || line.empty()) return {std::move(shown), width};
            line.resize(PreviousCharacter(line, line.size()));
        }
    }

    // The summed advances of the piece's glyphs; once past `stopAbove` the sum returned is only
    // known to be larger.
    int Advance(std::string_view piece, int stopAbove = INT_MAX) {
        int sum = 0;
        const auto* bytes = reinterpret_cast<const FcChar8*>(piece.data());
        int left = static_cast<int>(piece.size());
        while (left > 0 && sum <= stopAbove) {
            FcChar32 point = 0;
            int used = FcUtf8ToUcs4(bytes, &point, left);
            if (used <= 0) {
                point = 0xFFFD;
                used = 1;
            }
            sum += GlyphAdvance(point);
            bytes += used;
            left -= used;
            fonts_.measuredBytes_ += static_cast<std::size_t>(used);
        }
        return sum;
    }

    int GlyphAdvance(char32_t point) {
        auto [it, added] = face_.advances.try_emplace(point, 0);
        if (added) {
            int advance = 0;
            if (TTF_GlyphMetrics32(face_.font, point, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
                advance = TTF_FontHeight(face_.font) / 2;
            it->second = advance;
        }
        return it->second;
    }

    int Width(std::string_view piece) {
        if (piece.empty()) return 0;
        fonts_.measuredBytes_ += piece.size();
        const std::string copy(piece);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(face_.font, copy.c_str(), &w, &h) != 0)
            throw ArgumentError(std::string("Cannot measure text: ") + TTF_GetError());
        return w;
    }

    Fonts& fonts_;
    Face& face_;
    std::string_view text_;
    bool longer_;
    int wrap_;
    int lineWidth_ = kMaxLineWidth;           // where an unwrapped line is cut
    std::size_t maxLines_ = kMaxLayoutLines;  // lines laid out at most
    TextLayout layout_;
    std::size_t lineStart_ = 0, lineEnd_ = 0;  // the current line; lineEnd_ leaves out trailing spaces
    int estimate_ = 0;                         // summed advances from lineStart_, trailing spaces included
    bool skipping_ = false;                    // the rest of an unwrapped paragraph that was cut
    bool stopped_ = false;                     // the line limit was reached
};

std::size_t Fonts::LayoutKeyHash::operator()(const LayoutKey& key) const {
    std::size_t hash = std::hash<std::string>{}(key.text);
    for (std::size_t part : {static_cast<std::size_t>(key.size), static_cast<std::size_t>(key.wrap),
                             static_cast<std::size_t>(key.weight), static_cast<std::size_t>(key.longer),
                             static_cast<std::size_t>(key.box.width), static_cast<std::size_t>(key.box.height)})
        hash = hash * 1000003u ^ part;
    return hash;
}

const TextLayout& Fonts::Layout(std::string_view text, float fontSize, float wrapWidth, FontWeight weight,
                                TextBox box) {
    const std::string_view shown = Utf8Prefix(text, kMaxLayoutBytes);
    box = {std::max(0, box.width), std::max(0, box.height)};
    LayoutKey key{
        std::string(shown), shown.size() < text.size(), PixelsOf(fontSize), WrapPixels(wrapWidth), weight, box};
    if (const TextLayout* found = layouts_.Find(key)) return *found;
    Face& face = FaceAt(fontSize, weight);
    const std::string clean = CleanUtf8(key.text);
    TextLayout layout = Builder(*this, face, clean, key.longer, key.wrap, key.box).Build();
    std::size_t cost = kLayoutEntryOverhead + key.text.size();
    for (const TextLine& line : layout.lines) cost += sizeof(TextLine) + line.text.size();
    return layouts_.Insert(std::move(key), std::move(layout), cost);
}

Vec2 Fonts::Measure(std::string_view text, float fontSize, float wrapWidth, FontWeight weight) {
    const TextLayout& layout = Layout(text, fontSize, wrapWidth, weight);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

}  // namespace engine::render
