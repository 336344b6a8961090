#pragma once
// Reading of the ad settings files: every failure is an engine::ArgumentError that names the file
// and what is wrong with it. Unknown fields are refused too, so that a misspelt field name does not
// silently leave a value at its default.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace ads::settings_file {

class Reader {
public:
    // Reads and parses the file; it must hold a JSON object with only the `allowed` fields.
    Reader(std::filesystem::path file, std::initializer_list<const char*> allowed);

    bool Has(const char* key) const { return root_.contains(key); }
    std::string String(const char* key) const;
    bool Bool(const char* key) const;
    double Number(const char* key) const;
    std::int64_t Integer(const char* key, std::int64_t min, std::int64_t max) const;
    // A nested object that must have exactly the `fields`, all strings.
    std::string NestedString(const char* object, const char* key) const;
    void RequireObjectWith(const char* object, std::initializer_list<const char*> fields) const;
    // A file named relative to this one's folder; absolute names and ".." are refused.
    std::filesystem::path SiblingFile(const char* key) const;

    [[noreturn]] void Fail(const std::string& what) const;
    const std::filesystem::path& file() const { return file_; }

private:
    const nlohmann::json& Field(const char* key) const;

    std::filesystem::path file_;
    nlohmann::json root_;
};

}  // namespace ads::settings_file
