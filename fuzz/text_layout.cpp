// Text layout: catalog entries and string tables bring texts of any bytes and length. The first
// byte picks the font size, the wrap width and the box a name is cut to (none, or a few lines
// high); the rest is the text. Cut to a box, the layout keeps within its lines and, unwrapped,
// within its width. Whatever the bytes, the
// layout stays within its caps, no line overruns the wrap width by an em or more unless it is one
// character or holds a combining mark (shaping may make a line a little wider than its glyphs'
// summed advances), and every line renders.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/render/Fonts.h"

namespace {

// Combining marks have no advance of their own but may be drawn wide (an enclosing mark at the start
// of a line is drawn around a dotted circle), so the summed advances the layout fits by can fall
// short of what such a line shows.
bool HasCombiningMark(const std::string& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        const auto kind = u_charType(c);
        if (kind == U_NON_SPACING_MARK || kind == U_ENCLOSING_MARK || kind == U_COMBINING_SPACING_MARK) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static engine::render::Fonts fonts;
    static engine::render::LineBreaker characters;
    const float fontSize = static_cast<float>(8 + data[0] % 8 * 6);
    const int wrap = data[0] / 8 % 4 == 0 ? 0 : 1 << (data[0] / 8 % 4 * 3);  // 0 (none), 8, 64, 512
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int boxLines = data[0] / 32;  // 0: not cut to a box
    const engine::render::TextBox box =
        boxLines == 0 ? engine::render::TextBox{}
                      : engine::render::TextBox{wrap > 0 ? wrap : 300, static_cast<int>(boxLines * fontSize * 1.2f)};
    const engine::render::TextLayout& layout =
        fonts.Layout(text, fontSize, static_cast<float>(wrap), engine::render::FontWeight::Regular, box);
    if (box.height > 0) {
        TTF_Font* face = fonts.Get(fontSize);
        const int fit = std::max(0, (box.height - TTF_FontHeight(face)) / std::max(1, TTF_FontLineSkip(face))) + 1;
        if (layout.lines.size() > static_cast<std::size_t>(fit))
            throw std::logic_error("more lines than the box holds");
    }
    if (layout.lines.empty() || layout.lines.size() > engine::render::kMaxLayoutLines)
        throw std::logic_error("line count out of bounds");
    for (const engine::render::TextLine& line : layout.lines) {
        if (line.width > engine::render::kMaxLineWidth) throw std::logic_error("a line wider than any texture");
        characters.SetText(line.text);
        const bool oneCharacter = characters.NextCharacter(0) >= line.text.size();
        if (wrap > 0 && line.width >= wrap + fontSize && !oneCharacter && !line.text.ends_with("\u2026") &&
            !HasCombiningMark(line.text))
            throw std::logic_error("a line wider than the wrap width: '" + line.text + "'");
        if (box.width > 0 && wrap == 0 && line.width > box.width && !oneCharacter && !HasCombiningMark(line.text))
            throw std::logic_error("a line wider than its box: '" + line.text + "'");
    }
    (void)fonts.RenderLine(layout.lines.front().text, fontSize, engine::render::FontWeight::Regular,
                           SDL_Color{255, 255, 255, 255});
    return 0;
}
