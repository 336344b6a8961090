/*
 * Reads the four slides and an optional duration from a JSON file, checking presence and type
 * before each value is taken. Problems found by these checks go through one helper that throws
 * with the file name, so the caller gets either a complete set or an exception.
 */
#include "app/PositionAnimationParameters.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Errors.h"

namespace app {

namespace {

using nlohmann::json;

// Being noreturn, it lets the callers go straight on to use the value they have just checked.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw engine::ArgumentError("animation parameters " + file.string() + ": " + what);
}

engine::Vec2 ReadVec2(const std::filesystem::path& file, const json& parent, const std::string& path, const char* key) {
    // Must come before the indexing: the const operator[] of the JSON library does not allow a
    // missing key. The message gives the full path, such as
    // "OpenAnimationParameter.AnimationEndPosition is missing".
    if (!parent.contains(key)) Fail(file, path + "." + key + " is missing");
    const json& v = parent[key];
    // The array and size tests come first so that v[0] and v[1] are read only when they exist.
    // Whole numbers pass as well as fractions: [1, 0] is accepted.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(file, path + "." + key + " must be an array of two numbers");
    return {v[0].get<float>(), v[1].get<float>()};
}

PositionAnimationParameter ReadParameter(const std::filesystem::path& file, const json& root, const char* key) {
    if (!root.contains(key) || !root[key].is_object()) Fail(file, std::string(key) + " is missing or not an object");
    const json& p = root[key];
    return {ReadVec2(file, p, key, "AnimationStartPosition"), ReadVec2(file, p, key, "AnimationEndPosition")};
}

}  // namespace

PositionAnimationParameters PositionAnimationParameters::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) Fail(file, "the file is missing or cannot be read");
    // The false argument turns parse exceptions off; bad input comes back as a discarded value,
    // tested next.
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded()) Fail(file, "not valid JSON");
    if (!root.is_object()) Fail(file, "the top level must be an object");
    PositionAnimationParameters p;
    p.OpenAnimationParameter = ReadParameter(file, root, "OpenAnimationParameter");
    p.CloseAnimationParameter = ReadParameter(file, root, "CloseAnimationParameter");
    p.ReturnOpenAnimationParameter = ReadParameter(file, root, "ReturnOpenAnimationParameter");
    p.ReturnCloseAnimationParameter = ReadParameter(file, root, "ReturnCloseAnimationParameter");
    // An absent duration leaves the default of 0.
    if (root.contains("AnimationDuration")) {
        if (!root["AnimationDuration"].is_number()) Fail(file, "AnimationDuration must be a number");
        p.AnimationDuration = root["AnimationDuration"].get<float>();
    }
    return p;
}

}  // namespace app
