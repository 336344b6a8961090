#include "catalog/CatalogOriginSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Errors.h"

namespace catalog {
namespace {

std::string ReadSmallFile(const std::filesystem::path& file, const std::string& what) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw engine::ArgumentError(what + " " + file.string() + " does not exist");
    if (std::filesystem::file_size(file, ec) > 64 * 1024)
        throw engine::ArgumentError(what + " " + file.string() + " is too large to be one");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) throw engine::ArgumentError(what + " " + file.string() + " cannot be read");
    return text.str();
}

}  // namespace

std::optional<std::string> OriginUrlProblem(const std::string& url) {
    const bool http = url.starts_with("http://"), https = url.starts_with("https://");
    if (!http && !https) return "must start with http:// or https://";
    const std::string rest = url.substr(http ? 7 : 8);
    if (rest.empty() || rest.front() == '/') return "names no host";
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '?' || c == '#') return "holds a space, a control character, '?' or '#'";
    if (url.size() > 1000) return "is too long";
    return std::nullopt;
}

std::optional<CatalogOrigin> LoadCatalogOrigin(const std::filesystem::path& settingsFile,
                                               const std::optional<std::string>& url,
                                               const std::vector<std::string>& keyFiles) {
    CatalogOrigin origin;
    std::error_code ec;
    if (std::filesystem::exists(settingsFile, ec)) {
        nlohmann::json root;
        try {
            root = nlohmann::json::parse(ReadSmallFile(settingsFile, "The catalog origin settings"));
        } catch (const nlohmann::json::exception& e) {
            throw engine::ArgumentError("The catalog origin settings " + settingsFile.string() +
                                        " are not valid JSON (" + e.what() + ")");
        }
        if (!root.is_object() || !root.value("url", nlohmann::json("")).is_string() ||
            !root.value("trustedKeys", nlohmann::json::array()).is_array())
            throw engine::ArgumentError("The catalog origin settings " + settingsFile.string() +
                                        " must be {\"url\": \"...\", \"trustedKeys\": [\"...\"]}");
        origin.url = root.value("url", "");
        for (const auto& key : root.value("trustedKeys", nlohmann::json::array())) {
            if (!key.is_string())
                throw engine::ArgumentError("The catalog origin settings " + settingsFile.string() +
                                            ": every trusted key must be a string");
            origin.trustedKeys.push_back(
                platform::ParseMinisignPublicKey(key.get<std::string>(), "in " + settingsFile.string()));
        }
    }
    if (url) origin.url = *url;
    for (const auto& file : keyFiles)
        origin.trustedKeys.push_back(
            platform::ParseMinisignPublicKey(ReadSmallFile(file, "The catalog key file"), "file " + file));
    if (origin.url.empty()) return std::nullopt;
    if (auto problem = OriginUrlProblem(origin.url))
        throw engine::ArgumentError("The catalog origin \"" + origin.url + "\" " + *problem);
    while (origin.url.back() == '/') origin.url.pop_back();
    return origin;
}

}  // namespace catalog
