/*
 * Parses a whole settings file up front and then answers typed questions about it from memory. The
 * constructor refuses unknown top-level keys; each typed getter fetches its value through Field,
 * which checks presence, and then checks the type. Nested objects take two calls in a fixed order:
 * RequireObjectWith checks the shape, then NestedString reads from it. Failed checks go to Fail,
 * which throws, so code after a check may rely on it.
 */
#include "ads/AdSettingsFile.h"

#include <cmath>
#include <fstream>

#include "engine/Errors.h"

namespace ads::settings_file {

using nlohmann::json;

namespace {
std::string Quoted(const std::string& key) { return "\"" + key + "\""; }
}  // namespace

Reader::Reader(std::filesystem::path file, std::initializer_list<const char*> allowed) : file_(std::move(file)) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) Fail("the file is missing or cannot be read");
    try {
        root_ = json::parse(in);
    } catch (const json::exception& e) {  // a syntax error, or a number too large to hold
        Fail(std::string("not valid JSON: ") + e.what());
    }
    if (!root_.is_object()) Fail("the top level must be a JSON object");
    for (auto it = root_.begin(); it != root_.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) Fail("unknown field " + Quoted(it.key()));
    }
}

void Reader::Fail(const std::string& what) const {
    throw engine::ArgumentError("ad settings file " + file_.string() + ": " + what);
}

const json& Reader::Field(const char* key) const {
    if (!root_.contains(key)) Fail("field " + Quoted(key) + " is missing");
    // The const operator[] of the JSON library cannot insert a missing key and is undefined for
    // one, so the presence check has to come first.
    return root_[key];
}

std::string Reader::String(const char* key) const {
    const json& v = Field(key);
    if (!v.is_string()) Fail("field " + Quoted(key) + " must be a string");
    return v.get<std::string>();
}

bool Reader::Bool(const char* key) const {
    const json& v = Field(key);
    if (!v.is_boolean()) Fail("field " + Quoted(key) + " must be true or false");
    return v.get<bool>();
}

double Reader::Number(const char* key) const {
    const json& v = Field(key);
    if (!v.is_number() || !std::isfinite(v.get<double>())) Fail("field " + Quoted(key) + " must be a number");
    return v.get<double>();
}

// Both bounds are inclusive, and max must not be negative because it is cast to unsigned for the
// first comparison. Without that comparison 18446744073709551615 would read as -1 and pass a range
// that starts below zero.
std::int64_t Reader::Integer(const char* key, std::int64_t min, std::int64_t max) const {
    const json& v = Field(key);
    // The test is on how the number was parsed, not on its value: 3 passes, 3.0 is refused.
    if (!v.is_number_integer()) Fail("field " + Quoted(key) + " must be a whole number");
    // Unsigned values above the signed range would wrap when read as signed.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        Fail("field " + Quoted(key) + " must be at most " + std::to_string(max));
    const auto n = v.get<std::int64_t>();
    if (n < min || n > max)
        Fail("field " + Quoted(key) + " must be between " + std::to_string(min) + " and " + std::to_string(max));
    return n;
}

void Reader::RequireObjectWith(const char* object, std::initializer_list<const char*> fields) const {
    const json& o = Field(object);
    if (!o.is_object()) Fail("field " + Quoted(object) + " must be an object");
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* f : fields) known = known || it.key() == f;
        if (!known) Fail("unknown field " + Quoted(std::string(object) + "." + it.key()));
    }
    // The loop above refused extra fields and this one refuses absent ones, so together they
    // demand exactly the given set.
    for (const char* f : fields) {
        if (!o.contains(f)) Fail("field " + Quoted(std::string(object) + "." + f) + " is missing");
        if (!o[f].is_string()) Fail("field " + Quoted(std::string(object) + "." + f) + " must be a string");
    }
}

// Call RequireObjectWith for the same object first: a missing key or wrong type here would surface
// as the JSON library's exception, not as an ArgumentError.
std::string Reader::NestedString(const char* object, const char* key) const {
    return root_.at(object).at(key).get<std::string>();
}

std::filesystem::path Reader::SiblingFile(const char* key) const {
    const std::string name = String(key);
    const std::filesystem::path relative(name);
    if (name.empty()) Fail("field " + Quoted(key) + " must name a file");
    // On Windows "C:x" and "/x" are not absolute, yet joining them would leave the settings
    // folder, hence the two root tests.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        Fail("field " + Quoted(key) + " must name a file next to this one, not the absolute path " + Quoted(name));
    for (const auto& part : relative)
        if (part == "..") Fail("field " + Quoted(key) + " must not climb out of the settings folder: " + Quoted(name));
    return file_.parent_path() / relative;
}

}  // namespace ads::settings_file
