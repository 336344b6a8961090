#pragma once
// The record of the add-on files the app has installed into its data folder: for each file key,
// the SHA-256 and size of the file as installed and when it was installed. It is how an entry
// knows it is installed, and whether the catalog now offers another version of its file.
//
// The record is one JSON file in the data folder, replaced atomically on every change, so that a
// crash leaves either the old record or the new one. A record that cannot be read as one (not JSON,
// the wrong shape) is moved aside beside it ("installed.json.damaged") and the app starts from an
// empty record; the files themselves are never touched, and each is recognised again by its hash
// the first time its entry is looked at. An entry that is wrong on its own (a bad hash, a key that
// climbs out of the folder) is left out, the others kept.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

struct InstalledFile {
    std::string fileKey;
    std::string sha256;  // 64 lowercase hexadecimal digits
    std::uint64_t size = 0;
    std::int64_t installedAt = 0;  // seconds since 1970, UTC
    friend bool operator==(const InstalledFile&, const InstalledFile&) = default;
};

class InstalledManifest {
public:
    static constexpr std::string_view kFileName = "installed.json";

    explicit InstalledManifest(std::filesystem::path file) : file_(std::move(file)) {}

    // Reads the record; a missing file is an empty record. What was wrong with the file or its
    // entries, one line each, for the debug log; empty when all was well.
    std::vector<std::string> Read();
    // Replaces the file with the record as it is (raises the engine's file errors; the old file
    // stays as it was then).
    void Save() const;

    const InstalledFile* Find(std::string_view fileKey) const;
    void Put(InstalledFile file) { files_[file.fileKey] = std::move(file); }
    bool Erase(std::string_view fileKey);
    std::size_t size() const { return files_.size(); }
    const std::filesystem::path& file() const { return file_; }

    std::string ToJson() const;

private:
    std::filesystem::path file_;
    std::map<std::string, InstalledFile, std::less<>> files_;
};

}  // namespace catalog
