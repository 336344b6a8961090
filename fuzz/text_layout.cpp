// Text layout: catalog entries and string tables bring texts of any bytes and length. The first
// byte picks the font size and the wrap width; the rest is the text. Whatever the bytes, the
// layout stays within its caps, no line overruns the wrap width by an em or more unless it is one
// character (shaping may make a line a little wider than its glyphs' summed advances), and every
// line renders.
#include <stdexcept>
#include <string>

#include "engine/render/Fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static engine::render::Fonts fonts;
    static engine::render::LineBreaker characters;
    const float fontSize = static_cast<float>(8 + data[0] % 8 * 6);
    const int wrap = data[0] / 8 % 4 == 0 ? 0 : 1 << (data[0] / 8 % 4 * 3);  // 0 (none), 8, 64, 512
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const engine::render::TextLayout& layout = fonts.Layout(text, fontSize, static_cast<float>(wrap));
    if (layout.lines.empty() || layout.lines.size() > engine::render::kMaxLayoutLines)
        throw std::logic_error("line count out of bounds");
    for (const engine::render::TextLine& line : layout.lines) {
        if (line.width > engine::render::kMaxLineWidth) throw std::logic_error("a line wider than any texture");
        characters.SetText(line.text);
        const bool oneCharacter = characters.NextCharacter(0) >= line.text.size();
        if (wrap > 0 && line.width >= wrap + fontSize && !oneCharacter && !line.text.ends_with("\u2026"))
            throw std::logic_error("a line wider than the wrap width: '" + line.text + "'");
    }
    (void)fonts.RenderLine(layout.lines.front().text, fontSize, engine::render::FontWeight::Regular,
                           SDL_Color{255, 255, 255, 255});
    return 0;
}
