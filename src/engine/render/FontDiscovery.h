#pragma once
// Finding the font files: which installed faces of the sans family (or, without it, of any family
// that covers the language) the app draws its texts in.
//
// Threading: FindFontFiles may be called on any thread; its fontconfig search is memoised
// process-wide under a lock, so asking again is cheap.
#include <filesystem>
#include <string>
#include <tuple>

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

}  // namespace engine::render
