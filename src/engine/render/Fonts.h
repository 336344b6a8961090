#pragma once
// The text faces the painter uses: one sans family that covers Cyrillic, in a regular and a bold
// weight, opened once per pixel size.
//
// Threading: 1) a Fonts object belongs to the thread that renders (the main thread);
// 2) the fontconfig search itself is memoised process-wide under a lock, so constructing several
//    Fonts objects is cheap.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/Math.h"

namespace engine::render {

// What fontconfig is asked for. The family is preferred; when it is not installed, any face that
// covers the language and every character of `mustCover` is taken instead.
struct FontQuery {
    std::string family = "DejaVu Sans";
    std::string lang = "ru";
    std::string mustCover = "Привет";  // UTF-8
    friend bool operator<(const FontQuery& a, const FontQuery& b) {
        return std::tie(a.family, a.lang, a.mustCover) < std::tie(b.family, b.lang, b.mustCover);
    }
};

enum class FontWeight { Regular, Bold };

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

// Finds the two faces through fontconfig. Throws FileNotFoundError naming the family, language and
// characters that were searched for when no installed face fits.
FontFiles FindFontFiles(const FontQuery& query = {});

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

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

    // Size in pixels of the text as Render lays it out. wrapWidth <= 0 breaks lines only at '\n';
    // otherwise lines are wrapped to that width. An empty text is one empty line high.
    Vec2 Measure(std::string_view text, float fontSize, float wrapWidth = 0, FontWeight weight = FontWeight::Regular);

    // White text on transparent pixels (ARGB8888), lines aligned left, centre or right within the
    // block; null for an empty text. The painter tints it.
    enum class LineAlign { Left, Center, Right };
    SurfacePtr Render(std::string_view text, float fontSize, float wrapWidth, FontWeight weight,
                      LineAlign align = LineAlign::Left);

private:
    FontFiles files_;
    std::map<std::pair<int, FontWeight>, TTF_Font*> faces_;
    struct MeasureKey {
        std::string text;
        int size;
        int wrap;
        FontWeight weight;
        friend bool operator<(const MeasureKey& a, const MeasureKey& b) {
            return std::tie(a.size, a.wrap, a.weight, a.text) < std::tie(b.size, b.wrap, b.weight, b.text);
        }
    };
    std::map<MeasureKey, Vec2> measured_;
};

}  // namespace engine::render
