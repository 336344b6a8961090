/*
 * Turns a JSON file into three strings that are fit for building store links, or throws. Load
 * deals with the file and the field types, then hands the values to Checked, which tests their
 * characters, so values from a file and values from code meet the same rules. Both stop at the
 * first problem and put the source's name in the error.
 */
#include "platform/StoreSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Errors.h"

namespace platform {

namespace {

// The empty test is needed because std::all_of is true for an empty range, which would let a blank
// field through.
bool AllOf(const std::string& text, bool (*allowed)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), allowed);
}

// The cast matters in all three tests: std::isalnum is undefined for a negative char, which a byte
// of non-ASCII text can be.
bool HostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }
bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_'; }
bool QueryChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '+' || c == '%';
}

}  // namespace

StoreSettings StoreSettings::Checked(StoreSettings s, const std::string& where) {
    const auto fail = [&where](const std::string& problem) {
        return engine::ArgumentError(fmt::format("Store settings \"{}\" are not usable: {}", where, problem));
    };
    constexpr std::string_view kScheme = "https://";
    // The scheme is tested first, so substr is reached only when the text is at least that long. A
    // slash, colon or @ after the scheme is no HostChar, so a trailing slash, a port or user
    // information is refused.
    if (!s.storeBaseAddress.starts_with(kScheme) || !AllOf(s.storeBaseAddress.substr(kScheme.size()), HostChar))
        throw fail(fmt::format("\"storeBaseAddress\" must be https:// and a host name without a path, not \"{}\"",
                               s.storeBaseAddress));
    if (!AllOf(s.appIdentifier, IdentifierChar))
        throw fail(fmt::format("\"appIdentifier\" must be letters, digits, dots and underscores, not \"{}\"",
                               s.appIdentifier));
    if (!AllOf(s.developerId, QueryChar))
        throw fail(fmt::format("\"developerId\" must be letters, digits and . _ - + %, not \"{}\"", s.developerId));
    return s;
}

StoreSettings StoreSettings::Load(const std::filesystem::path& file) {
    const auto fail = [&file](const std::string& problem) {
        return engine::ArgumentError(fmt::format("Store settings \"{}\" are not usable: {}", file.string(), problem));
    };
    std::ifstream in(file);
    if (!in) throw fail("the file cannot be read");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw fail(std::string("it is not JSON: ") + e.what());
    }
    if (!root.is_object()) throw fail("the top level is not an object");
    StoreSettings s;
    // Each key is paired with the member it fills, and the order here decides which of several bad
    // fields is reported. Other keys in the file are ignored.
    for (auto [key, field] : {std::pair{"storeBaseAddress", &s.storeBaseAddress},
                              std::pair{"appIdentifier", &s.appIdentifier}, std::pair{"developerId", &s.developerId}}) {
        const auto it = root.find(key);
        // A missing field and one of another type get the same message; testing the type first
        // also keeps get from throwing the JSON library's own exception.
        if (it == root.end() || !it->is_string()) throw fail(fmt::format("field \"{}\" must be a string", key));
        *field = it->get<std::string>();
    }
    return Checked(std::move(s), file.string());
}

}  // namespace platform
