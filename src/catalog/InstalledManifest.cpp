#include "catalog/InstalledManifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Sha256.h"

namespace catalog {
namespace {

using nlohmann::json;

constexpr int kFormat = 1;

// The manifest's keys are only ever compared with the catalog's, yet a key that could name a file
// outside the data folder has no business in it.
bool PlausibleFileKey(const std::string& key) {
    if (key.empty() || key.front() == '/' || key.front() == '\\') return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= key.size(); ++i) {
        const auto c = i < key.size() ? static_cast<unsigned char>(key[i]) : '/';
        if (c < 0x20 || c == 0x7F) return false;
        if (c != '/' && c != '\\') continue;
        if (i - partStart == 2 && key[partStart] == '.' && key[partStart + 1] == '.') return false;
        partStart = i + 1;
    }
    return true;
}

// What is wrong with one entry, or empty.
std::string Check(const json& entry, InstalledFile& out) {
    if (!entry.is_object()) return "an entry is not an object";
    const auto key = entry.find("fileKey");
    if (key == entry.end() || !key->is_string()) return "an entry has no \"fileKey\" text";
    out.fileKey = key->get<std::string>();
    if (!PlausibleFileKey(out.fileKey))
        return "the entry \"" + out.fileKey + "\" has a file key that leaves the folder";
    const auto hash = entry.find("sha256");
    if (hash == entry.end() || !hash->is_string() || !platform::Sha256::IsHexDigest(hash->get<std::string>()))
        return "the entry \"" + out.fileKey + "\" has no SHA-256 of 64 lowercase hexadecimal digits";
    out.sha256 = hash->get<std::string>();
    const auto size = entry.find("size");
    if (size == entry.end() || !size->is_number_unsigned())
        return "the entry \"" + out.fileKey + "\" has no size in bytes";
    out.size = size->get<std::uint64_t>();
    const auto at = entry.find("installedAt");
    if (at == entry.end() || !at->is_number_integer())
        return "the entry \"" + out.fileKey + "\" has no installation time";
    out.installedAt = at->get<std::int64_t>();
    return {};
}

}  // namespace

std::vector<std::string> InstalledManifest::Read() {
    files_.clear();
    std::vector<std::string> notes;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return notes;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        notes.push_back("the installed add-ons' record " + file_.string() + " cannot be read; it is left as it is");
        return notes;
    }
    const json doc = json::parse(text.str(), nullptr, false);
    const char* wrong = doc.is_discarded()                                      ? "is not JSON"
                        : !doc.is_object()                                      ? "is not a JSON object"
                        : !doc.contains("files") || !doc.at("files").is_array() ? "has no \"files\" list"
                                                                                : nullptr;
    if (wrong) {
        // Kept for whoever wants to look at it; the record starts over and the files are found
        // again by their hashes.
        auto aside = file_;
        aside += ".damaged";
        std::filesystem::rename(file_, aside, ec);
        notes.push_back(
            "the installed add-ons' record " + file_.string() + " " + wrong +
            (ec ? "; it could not be moved aside (" + ec.message() + ")" : "; it was moved to " + aside.string()) +
            " and the installed files are recognised again by their hashes");
        return notes;
    }
    for (const auto& entry : doc.at("files")) {
        InstalledFile file;
        if (auto problem = Check(entry, file); !problem.empty()) {
            notes.push_back("the installed add-ons' record " + file_.string() + ": " + problem + "; it is left out");
            continue;
        }
        files_[file.fileKey] = std::move(file);
    }
    return notes;
}

std::string InstalledManifest::ToJson() const {
    json list = json::array();
    for (const auto& [key, f] : files_)
        list.push_back(
            {{"fileKey", f.fileKey}, {"sha256", f.sha256}, {"size", f.size}, {"installedAt", f.installedAt}});
    return json{{"format", kFormat}, {"files", std::move(list)}}.dump() + "\n";
}

void InstalledManifest::Save() const { platform::ReplaceFileAtomically(file_, ToJson()); }

const InstalledFile* InstalledManifest::Find(std::string_view fileKey) const {
    const auto it = files_.find(fileKey);
    return it == files_.end() ? nullptr : &it->second;
}

bool InstalledManifest::Erase(std::string_view fileKey) {
    const auto it = files_.find(fileKey);
    if (it == files_.end()) return false;
    files_.erase(it);
    return true;
}

}  // namespace catalog
