#pragma once
// The text faces the painter uses: one sans family that covers Cyrillic, in a regular and a bold
// weight, opened once per pixel size; and the layout of texts into lines with them. Finding the
// files is FontDiscovery.h; the breaking of texts into lines is TextLayoutBuilder.cpp.
//
// Threading: 1) a Fonts object belongs to the thread that renders (the main thread);
// 2) the fontconfig search itself is memoised process-wide under a lock (FontDiscovery.h), so
//    constructing several Fonts objects is cheap.
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/LruCache.h"
#include "engine/Math.h"
#include "engine/render/FontDiscovery.h"
#include "engine/render/LineBreaker.h"
#include "engine/render/TextLayout.h"

namespace engine::render {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// What one text element lays out at most, so that a text of any length costs a bounded time and
// memory: past these the text is cut, visibly, with "…" at the end of its last line.
inline constexpr std::size_t kMaxLayoutBytes = 128 * 1024;
inline constexpr std::size_t kMaxLayoutLines = 1000;
// An unwrapped line is cut at this width; wrap widths are capped to it (no texture is wider).
inline constexpr int kMaxLineWidth = 4096;

// A box a text is cut to (pixels; 0: no limit that way): an unwrapped line is cut at its width,
// and only the lines that fit its height are laid out (at least one); what is cut off ends in "…".
struct TextBox {
    int width = 0;
    int height = 0;
    bool operator==(const TextBox&) const = default;
};

class Fonts {
public:
    explicit Fonts(const FontQuery& query = {});
    // Uses the given files as they are; FileNotFoundError naming a file that is missing.
    explicit Fonts(FontFiles files);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    const FontFiles& files() const { return files_; }

    // The face at a pixel size (rounded, at least 1), opened on first use and kept.
    TTF_Font* Get(float fontSize, FontWeight weight = FontWeight::Regular);

    // The text broken into lines: at its line breaks, and where wrapWidth > 0 also at the word
    // boundaries that keep each line within that width; a word wider than the width is split
    // between characters. Made without rendering, kept in a cache of bounded memory; the reference
    // is valid until the next call.
    const TextLayout& Layout(std::string_view text, float fontSize, float wrapWidth = 0,
                             FontWeight weight = FontWeight::Regular, TextBox box = {});

    // Size in pixels of the text as laid out. An empty text is one empty line high.
    Vec2 Measure(std::string_view text, float fontSize, float wrapWidth = 0, FontWeight weight = FontWeight::Regular);

    // One laid-out line in the colour given, on transparent pixels (ARGB8888); null for a line
    // with nothing to show (empty, or only characters of no width).
    SurfacePtr RenderLine(std::string_view line, float fontSize, FontWeight weight, SDL_Color color);

    // Bytes of text that measuring has gone through since the start: what layout costs.
    std::size_t measuredBytes() const { return measuredBytes_; }

private:
    struct Face {
        TTF_Font* font = nullptr;
        std::unordered_map<char32_t, int> advances;
    };
    struct LayoutKey {
        std::string text;  // at most kMaxLayoutBytes: what lies beyond is never laid out
        bool longer;       // the text went on past `text`
        int size;
        int wrap;
        FontWeight weight;
        TextBox box;
        bool operator==(const LayoutKey&) const = default;
    };
    struct LayoutKeyHash {
        std::size_t operator()(const LayoutKey& key) const;
    };
    class Builder;

    // A font size in whole pixels, at least 1: faces and layouts are kept per pixel size.
    static int PixelsOf(float fontSize);
    Face& FaceAt(float fontSize, FontWeight weight);
    const std::string& Bytes(FontWeight weight);

    FontFiles files_;
    // Each font file read once, when a face of its weight is first opened: every size is opened
    // from these bytes, so glyphs load from memory instead of by reads of the file. The faces
    // read them until they are closed.
    std::string regularBytes_, boldBytes_;
    std::map<std::pair<int, FontWeight>, Face> faces_;
    std::unique_ptr<LineBreaker> breaker_;
    LruCache<LayoutKey, TextLayout, LayoutKeyHash> layouts_;
    std::size_t measuredBytes_ = 0;
};

}  // namespace engine::render
