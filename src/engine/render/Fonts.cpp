#include "engine/render/Fonts.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/Errors.h"

namespace engine::render {
namespace {

// Decodes UTF-8 into code points; a malformed byte stands for itself so that a bad text never
// throws here.
std::vector<FcChar32> CodePoints(std::string_view text) {
    std::vector<FcChar32> points;
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 point = 0;
        int used = FcUtf8ToUcs4(bytes, &point, left);
        if (used <= 0) {
            point = *bytes;
            used = 1;
        }
        points.push_back(point);
        bytes += used;
        left -= used;
    }
    return points;
}

bool Covers(FcPattern* font, const FontQuery& query, const std::vector<FcChar32>& points) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) return false;
    for (FcChar32 point : points)
        if (!FcCharSetHasChar(charset, point)) return false;
    if (!query.lang.empty()) {
        FcLangSet* langs = nullptr;
        if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
        if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(query.lang.c_str())) == FcLangDifferentLang)
            return false;
    }
    return true;
}

std::optional<std::filesystem::path> FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

int WeightOf(FontWeight weight) { return weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR; }

// The best match for the family in the wanted weight, if it is that family and covers the text.
std::optional<std::filesystem::path> MatchFamily(FcConfig* config, const FontQuery& query, FontWeight weight,
                                                 const std::vector<FcChar32>& points) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(query.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, WeightOf(weight));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (!query.lang.empty()) {
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(query.lang.c_str()));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        FcLangSetDestroy(langs);
    }
    FcCharSet* charset = FcCharSetCreate();
    for (FcChar32 point : points) FcCharSetAddChar(charset, point);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcCharSetDestroy(charset);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::optional<std::filesystem::path> found;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* family = nullptr;
        const bool sameFamily = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family &&
                                FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(query.family.c_str())) == 0;
        if (sameFamily && Covers(match, query, points)) found = FileOf(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// Any installed scalable face that covers the text, the one nearest to the wanted weight; ties go to
// the smaller file name so that the choice does not depend on the order fontconfig lists them in.
std::optional<std::filesystem::path> AnyCovering(FcConfig* config, const FontQuery& query, FontWeight weight,
                                                 const std::vector<FcChar32>& points) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_CHARSET, FC_LANG, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::optional<std::filesystem::path> best;
    int bestDistance = 0;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        if (slant != FC_SLANT_ROMAN || !Covers(font, query, points)) continue;
        auto file = FileOf(font);
        if (!file) continue;
        int fontWeight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &fontWeight);
        const int distance = std::abs(fontWeight - WeightOf(weight));
        if (!best || distance < bestDistance || (distance == bestDistance && *file < *best)) {
            best = file;
            bestDistance = distance;
        }
    }
    if (fonts) FcFontSetDestroy(fonts);
    return best;
}

std::filesystem::path Find(FcConfig* config, const FontQuery& query, FontWeight weight) {
    const auto points = CodePoints(query.mustCover);
    if (auto file = MatchFamily(config, query, weight, points)) return *file;
    if (auto file = AnyCovering(config, query, weight, points)) return *file;
    throw FileNotFoundError("No font found: fontconfig has no scalable " +
                            std::string(weight == FontWeight::Bold ? "bold" : "regular") + " face of family '" +
                            query.family + "' nor any other face covering language '" + query.lang +
                            "' and the characters '" + query.mustCover + "' (install fonts-dejavu-core)");
}

void RequireFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw FileNotFoundError("Font file not found: " + file.string());
}

int PixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }
int WrapPixels(float wrapWidth) {
    return wrapWidth > 0 ? std::clamp(static_cast<int>(std::lround(wrapWidth)), 1, kMaxLineWidth) : 0;
}

// Layouts kept: a page shows a few hundred texts; the long ones count by their bytes.
constexpr std::size_t kLayoutCacheBudget = 8 * 1024 * 1024;
constexpr std::size_t kLayoutEntryOverhead = 256;
constexpr std::string_view kEllipsis = "\u2026";

// The longest prefix of at most `limit` bytes that does not end inside a UTF-8 sequence.
std::string_view Prefix(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

bool IsSpaceAt(std::string_view text, std::size_t end, std::size_t& length) {
    const unsigned char last = static_cast<unsigned char>(text[end - 1]);
    if (last == ' ' || (last >= '\t' && last <= '\r')) {
        length = 1;
        return true;
    }
    // U+0085, U+2028 and U+2029 end lines as well.
    if (end >= 2 && text.substr(end - 2, 2) == "\xC2\x85") {
        length = 2;
        return true;
    }
    if (end >= 3 && (text.substr(end - 3, 3) == "\u2028" || text.substr(end - 3, 3) == "\u2029")) {
        length = 3;
        return true;
    }
    return false;
}

// The text with every malformed UTF-8 sequence (overlong, surrogate, past U+10FFFF, cut short)
// replaced by U+FFFD and NULs left out, so that the line breaker, the glyph advances and SDL_ttf
// all read the same characters.
std::string CleanUtf8(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            point = point << 6 | (byte(i + k) & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && point >= kSmallest[length] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
        if (!valid) {
            clean += "\uFFFD";
            ++i;
        } else {
            if (point != 0) clean.append(text.substr(i, length));
            i += length;
        }
    }
    return clean;
}

// Bytes of `segment` without the spaces and line breaks that end it.
std::size_t VisibleLength(std::string_view segment) {
    std::size_t end = segment.size(), length = 0;
    while (end > 0 && IsSpaceAt(segment, end, length)) end -= length;
    return end;
}

// The start of the UTF-8 character that ends before `end`.
std::size_t PreviousCharacter(std::string_view text, std::size_t end) {
    if (end == 0) return 0;
    --end;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

}  // namespace

// One layout in the making: breaks the text greedily, line by line, at the opportunities the
// line breaker gives. Advances of single glyphs are summed to see whether a piece fits; near the
// limit the shaped width of the whole line decides, as it renders (kerning included).
class Fonts::Builder {
public:
    Builder(Fonts& fonts, Face& face, std::string_view text, bool longer, int wrap)
        : fonts_(fonts), face_(face), text_(text), longer_(longer), wrap_(wrap) {
        layout_.lineHeight = TTF_FontLineSkip(face.font);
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
        const int limit = wrap_ > 0 ? wrap_ : kMaxLineWidth;
        const int visibleWidth = Advance(segment.substr(0, visible), 2 * limit);
        const int trailingWidth = Advance(segment.substr(visible), 2 * limit);
        if (visible == 0) {
            estimate_ += trailingWidth;
            return true;
        }
        if (wrap_ == 0) {
            if (!Fits(lineStart_, start + visible, estimate_ + visibleWidth, kMaxLineWidth))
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

    // An unwrapped line wider than any texture may be: what fits of [lineStart_, end) ends in "…"
    // and the rest of its paragraph is skipped.
    bool CutUnwrapped(std::size_t end) {
        LineBreaker& breaker = *fonts_.breaker_;
        std::size_t to = lineStart_;
        int width = 0;
        while (to < end) {
            const std::size_t next = std::min(end, breaker.NextCharacter(to));
            const int step = Advance(text_.substr(to, next - to));
            if (width + step > kMaxLineWidth) break;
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
        if (layout_.lines.size() >= kMaxLayoutLines) {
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
        last = Ellipsized(last.text, wrap_ > 0 ? wrap_ : kMaxLineWidth);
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
    TextLayout layout_;
    std::size_t lineStart_ = 0, lineEnd_ = 0;  // the current line; lineEnd_ leaves out trailing spaces
    int estimate_ = 0;                         // summed advances from lineStart_, trailing spaces included
    bool skipping_ = false;                    // the rest of an unwrapped paragraph that was cut
    bool stopped_ = false;                     // the line limit was reached
};

std::size_t Fonts::LayoutKeyHash::operator()(const LayoutKey& key) const {
    std::size_t hash = std::hash<std::string>{}(key.text);
    for (std::size_t part : {static_cast<std::size_t>(key.size), static_cast<std::size_t>(key.wrap),
                             static_cast<std::size_t>(key.weight), static_cast<std::size_t>(key.longer)})
        hash = hash * 1000003u ^ part;
    return hash;
}

namespace {}  // namespace

FontFiles FindFontFiles(const FontQuery& query) {
    static std::mutex mutex;
    static std::map<FontQuery, FontFiles> found;
    std::lock_guard lock(mutex);
    if (auto it = found.find(query); it != found.end()) return it->second;
    // A configuration of our own, destroyed after the search: fontconfig's process-wide one is never
    // freed, which leak checkers report.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    if (!config) throw FileNotFoundError("No font found: fontconfig could not load its configuration");
    FontFiles files{Find(config.get(), query, FontWeight::Regular), Find(config.get(), query, FontWeight::Bold)};
    found.emplace(query, files);
    return files;
}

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
    const int size = PixelSize(fontSize);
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

const TextLayout& Fonts::Layout(std::string_view text, float fontSize, float wrapWidth, FontWeight weight) {
    const std::string_view shown = Prefix(text, kMaxLayoutBytes);
    LayoutKey key{std::string(shown), shown.size() < text.size(), PixelSize(fontSize), WrapPixels(wrapWidth), weight};
    if (const TextLayout* found = layouts_.Find(key)) return *found;
    Face& face = FaceAt(fontSize, weight);
    const std::string clean = CleanUtf8(key.text);
    TextLayout layout = Builder(*this, face, clean, key.longer, key.wrap).Build();
    std::size_t cost = kLayoutEntryOverhead + key.text.size();
    for (const TextLine& line : layout.lines) cost += sizeof(TextLine) + line.text.size();
    return layouts_.Insert(std::move(key), std::move(layout), cost);
}

Vec2 Fonts::Measure(std::string_view text, float fontSize, float wrapWidth, FontWeight weight) {
    const TextLayout& layout = Layout(text, fontSize, wrapWidth, weight);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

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
