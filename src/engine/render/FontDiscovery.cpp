#include "engine/render/FontDiscovery.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

}  // namespace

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

}  // namespace engine::render
