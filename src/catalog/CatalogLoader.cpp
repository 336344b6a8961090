#include "catalog/CatalogLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/Errors.h"
#include "platform/Sha256.h"

namespace catalog {
namespace {

using nlohmann::json;

// One unusable entry: which file, which field and what is wrong with it.
struct EntryError {
    std::string file;
    // Empty when the problem concerns the whole file; Describe then leaves this part out.
    std::string field;
    std::string problem;
};

// Never returns, so callers may use what they have just checked. EntryError is not a
// std::exception, so handlers for those let it pass on to Load.
[[noreturn]] void Fail(const std::filesystem::path& file, std::string field, std::string problem) {
    throw EntryError{file.string(), std::move(field), std::move(problem)};
}

std::string Describe(const EntryError& e) {
    std::string text = "Catalog file " + e.file;
    if (!e.field.empty()) text += ", field \"" + e.field + "\"";
    return text + ": " + e.problem;
}

json ReadJson(const std::filesystem::path& file, const std::string& whatItIs) {
    std::error_code ec;
    // With the error_code form a failed lookup counts as "not a file" instead of throwing a
    // filesystem_error, which Load does not catch.
    if (!std::filesystem::is_regular_file(file, ec)) Fail(file, "", whatItIs + " does not exist");
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file, "", whatItIs + " cannot be read");
    std::ostringstream content;
    content << in.rdbuf();
    try {
        return json::parse(content.str());
    } catch (const json::exception& e) {  // a syntax error, or a number too large to hold
        Fail(file, "", "not valid JSON (" + std::string(e.what()) + ")");
    }
}

// A path the catalog names must name a file inside the asset folder: relative, without "..". The
// check is on the text, before anything is opened; backslashes count as separators too, so that
// "..\\x" cannot slip through.
std::filesystem::path CheckedRelativePath(const std::filesystem::path& file, const std::string& field,
                                          const std::string& text) {
    // Has to come first: front() and back() below need at least one character.
    if (text.empty()) Fail(file, field, "the path is empty");
    // As unsigned char, the bytes of non-ASCII UTF-8 letters stay above 0x7f instead of turning
    // negative and passing for control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) Fail(file, field, "the path \"" + text + "\" holds a control character");
    std::string slashed = text;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    // The second test catches drive letters, both "C:/x" and "C:x".
    if (slashed.front() == '/' || (slashed.size() > 1 && slashed[1] == ':'))
        Fail(file, field, "\"" + text + "\" is an absolute path; only paths inside the asset folder are allowed");
    std::filesystem::path path(slashed);
    // Whole components are compared, so "a..b.png" passes while "a/../b.png" is refused even
    // though it would stay inside.
    for (const auto& part : path)
        if (part == "..") Fail(file, field, "\"" + text + "\" climbs out of its folder with \"..\"");
    if ((slashed.back() == '/' || path.filename() == "." || path.lexically_normal().empty()))
        Fail(file, field, "\"" + text + "\" names a folder, not a file");
    // The normal form gives "images/./a.png" and "images//a.png" the same spelling, which
    // LoadPicture relies on for its cache key.
    return path.lexically_normal();
}

// The result points into `object`, which has to outlive it.
const json& Field(const std::filesystem::path& file, const json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) Fail(file, name, "missing");
    return *it;
}

std::string StringField(const std::filesystem::path& file, const json& object, const char* name) {
    const json& value = Field(file, object, name);
    if (!value.is_string()) Fail(file, name, std::string("must be a string, found ") + value.type_name());
    return value.get<std::string>();
}

// Plain ASCII ranges, so the answer does not depend on the locale.
bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

CatalogLoader::CatalogLoader(std::filesystem::path assetDir, engine::Logger& log)
    : assetDir_(std::move(assetDir)), log_(log) {}

AddonDataList CatalogLoader::Load() {
    AddonDataList list;
    const auto listFile = assetDir_ / ListAsset;
    json names;
    try {
        json root = ReadJson(listFile, "the catalog's list");
        if (!root.is_object()) Fail(listFile, "", std::string("must be a JSON object, found ") + root.type_name());
        names = Field(listFile, root, "Addons");
        if (!names.is_array()) Fail(listFile, "Addons", std::string("must be an array, found ") + names.type_name());
    } catch (const EntryError& e) {
        log_.Error(Describe(e) + "; the catalog is empty");
        return list;
    }

    std::map<std::string, std::string> fileOfKey;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string field = "Addons[" + std::to_string(i) + "]";
        try {
            if (!names[i].is_string())
                Fail(listFile, field, std::string("must be a file name, found ") + names[i].type_name());
            auto relative = CheckedRelativePath(listFile, field, names[i].get<std::string>());
            auto file = assetDir_ / CatalogFolder / relative;
            auto addon = LoadAddon(file);
            auto [it, added] = fileOfKey.emplace(addon->Key, file.string());
            if (!added) Fail(file, "Key", "\"" + addon->Key + "\" is already the key of " + it->second);
            list.Addons.push_back(std::move(addon));
        } catch (const EntryError& e) {
            log_.Error(Describe(e) + "; the add-on is left out");
        }
    }
    ReadOrigin(list);
    return list;
}

void CatalogLoader::ReadOrigin(AddonDataList& list) {
    const auto file = assetDir_ / OriginAsset;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    auto isWebUrl = [](const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); };
    try {
        json root = ReadJson(file, "the origin file");
        const std::string url =
            root.is_object() && root.value("url", json()).is_string() ? root["url"].get<std::string>() : "";
        if (!isWebUrl(url)) Fail(file, "url", "must be the origin's http:// or https:// URL");
        list.OriginUrl = url;
        // A mirror that is no web address is left out alone: the origin still serves every file.
        if (root.contains("mirrors") && root["mirrors"].is_array()) {
            for (const auto& mirror : root["mirrors"]) {
                if (mirror.is_string() && isWebUrl(mirror.get<std::string>()))
                    list.Mirrors.push_back(mirror.get<std::string>());
                else
                    log_.Error(file.string() + ": mirror " + mirror.dump() +
                               " is no http:// or https:// URL; it is left out");
            }
        }
    } catch (const EntryError& e) {
        log_.Error(Describe(e) + "; add-on files are looked for in the asset folder");
    }
}

std::shared_ptr<const AddonData> CatalogLoader::LoadAddon(const std::filesystem::path& file) {
    json root = ReadJson(file, "the add-on file");
    if (!root.is_object()) Fail(file, "", std::string("must be a JSON object, found ") + root.type_name());
    // Sha256 and Size come only with a catalog synced from its origin.
    static const std::set<std::string> known = {"Key", "Versions", "Icon", "Screenshots", "FileKey", "Sha256", "Size"};
    for (const auto& item : root.items())
        if (!known.contains(item.key()))
            Fail(file, item.key(), "unknown field (expected Key, Versions, Icon, Screenshots, FileKey)");

    auto addon = std::make_shared<AddonData>();
    addon->Key = StringField(file, root, "Key");
    if (addon->Key.empty()) Fail(file, "Key", "must not be empty");
    for (char c : addon->Key)
        if (!IsKeyCharacter(c)) Fail(file, "Key", "\"" + addon->Key + "\" may hold only letters, digits, '_' and '-'");

    addon->Versions = StringField(file, root, "Versions");

    addon->FileKey = StringField(file, root, "FileKey");
    CheckedRelativePath(file, "FileKey", addon->FileKey);
    if (root.contains("Sha256") != root.contains("Size")) Fail(file, "Sha256", "comes only together with Size");
    if (root.contains("Sha256")) {
        addon->Sha256 = StringField(file, root, "Sha256");
        if (!platform::Sha256::IsHexDigest(addon->Sha256))
            Fail(file, "Sha256", "must be 64 lowercase hexadecimal digits");
        if (!root["Size"].is_number_unsigned()) Fail(file, "Size", "must be a whole number of bytes");
        addon->Size = root["Size"].get<std::uint64_t>();
    }

    addon->Icon = LoadPicture(file, "Icon", StringField(file, root, "Icon"), kIconPixels);

    const json& screenshots = Field(file, root, "Screenshots");
    if (!screenshots.is_array())
        Fail(file, "Screenshots", std::string("must be an array of picture paths, found ") + screenshots.type_name());
    for (std::size_t i = 0; i < screenshots.size(); ++i) {
        const std::string field = "Screenshots[" + std::to_string(i) + "]";
        if (!screenshots[i].is_string())
            Fail(file, field, std::string("must be a picture path, found ") + screenshots[i].type_name());
        addon->Screenshots.push_back(LoadPicture(file, field, screenshots[i].get<std::string>(), kScreenshotPixels));
    }
    return addon;
}

engine::Sprite CatalogLoader::LoadPicture(const std::filesystem::path& file, const std::string& field,
                                          const std::string& relative, std::uint32_t maxPixels) {
    auto path = CheckedRelativePath(file, field, relative);
    if (path.empty() || *path.begin() != ImagesFolder)
        Fail(file, field, "\"" + relative + "\" is not inside the " + std::string(ImagesFolder) + "/ folder");

    auto key = path.generic_string() + "\n" + std::to_string(maxPixels);
    auto cached = textures_.find(key);
    std::shared_ptr<const engine::Texture> texture;
    if (cached != textures_.end()) {
        texture = cached->second;
    } else {
        auto picture = assetDir_ / path;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(picture, ec))
            Fail(file, field, "picture \"" + relative + "\" does not exist (looked for " + picture.string() + ")");
        try {
            texture = engine::Texture::Deferred(picture, maxPixels);
        } catch (const std::exception& e) {
            Fail(file, field, "picture \"" + relative + "\" cannot be read: " + e.what());
        }
        textures_.emplace(key, texture);
    }
    engine::Sprite sprite;
    sprite.texture = texture;
    sprite.rect = engine::Rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return sprite;
}

}  // namespace catalog
