#pragma once
// A text broken into the lines it is shown in, with their pixel widths.
#include <string>
#include <vector>

namespace engine::render {

struct TextLine {
    std::string text;  // without the spaces and line break that end it; "…" ends a cut last line
    int width = 0;     // pixels, as the line renders
};

struct TextLayout {
    std::vector<TextLine> lines;  // one empty line for an empty text
    int width = 0;                // the widest line
    int height = 0;               // from the top of the first line to the bottom of the last
    int lineHeight = 0;           // from the top of one line to the top of the next
    bool cut = false;             // the text goes on past what is laid out (the last line ends in "…")
    bool brokeWords = false;      // a word wider than the wrap width was split between lines
};

}  // namespace engine::render
