#include "engine/render/Fonts.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Errors.h"
#include "engine/render/Utf8.h"

namespace engine::render {
namespace {

void RequireFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw FileNotFoundError("Font file not found: " + file.string());
}

// Layouts kept: a page shows a few hundred texts; the long ones count by their bytes.
constexpr std::size_t kLayoutCacheBudget = 8 * 1024 * 1024;

}  // namespace

Fonts::Fonts(const FontQuery& query) : Fonts(FindFontFiles(query)) {}

Fonts::Fonts(FontFiles files)
    : files_(std::move(files)), breaker_(std::make_unique<LineBreaker>()), layouts_(kLayoutCacheBudget) {
    RequireFile(files_.regular);
    RequireFile(files_.bold);
    // TTF_Init counts its callers, so every Fonts object may init and quit on its own.
    if (TTF_Init() != 0) throw NotSupportedError(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
}

Fonts::~Fonts() {
    layouts_.Clear();
    for (auto& [key, face] : faces_) TTF_CloseFont(face.font);
    TTF_Quit();
}

TTF_Font* Fonts::Get(float fontSize, FontWeight weight) { return FaceAt(fontSize, weight).font; }

Fonts::Face& Fonts::FaceAt(float fontSize, FontWeight weight) {
    const int size = PixelsOf(fontSize);
    const auto key = std::make_pair(size, weight);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    const std::string& bytes = Bytes(weight);
    const auto& file = weight == FontWeight::Bold ? files_.bold : files_.regular;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) throw ArgumentError("Cannot open font " + file.string() + ": " + SDL_GetError());
    // freesrc = 1: the stream goes with the face, or at once if the face cannot be made.
    TTF_Font* font = TTF_OpenFontRW(stream, 1, size);
    if (!font) throw ArgumentError("Cannot open font " + file.string() + ": " + TTF_GetError());
    return faces_.emplace(key, Face{font, {}}).first->second;
}

const std::string& Fonts::Bytes(FontWeight weight) {
    std::string& bytes = weight == FontWeight::Bold ? boldBytes_ : regularBytes_;
    if (!bytes.empty()) return bytes;
    const auto& file = weight == FontWeight::Bold ? files_.bold : files_.regular;
    std::ifstream in(file, std::ios::binary);
    std::string read(std::istreambuf_iterator<char>(in), {});
    if (!in.good() && !in.eof()) throw IoError("Cannot read font " + file.string());
    if (read.empty()) throw ArgumentError("Font file " + file.string() + " is empty");
    if (read.size() > static_cast<std::size_t>(INT_MAX))
        throw ArgumentError("Font file " + file.string() + " is too big");
    bytes = std::move(read);
    return bytes;
}

int Fonts::PixelsOf(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

SurfacePtr Fonts::RenderLine(std::string_view line, float fontSize, FontWeight weight, SDL_Color color) {
    const std::string copy = CleanUtf8(line);
    TTF_Font* face = Get(fontSize, weight);
    // A line of zero-width characters only has no pixels; SDL_ttf refuses to make a surface of it.
    int w = 0, h = 0;
    if (copy.empty() || TTF_SizeUTF8(face, copy.c_str(), &w, &h) != 0 || w <= 0) return nullptr;
    SurfacePtr surface(TTF_RenderUTF8_Blended(face, copy.c_str(), color));
    if (!surface) throw ArgumentError(std::string("Cannot render text '") + copy + "': " + TTF_GetError());
    return surface;
}

}  // namespace engine::render
