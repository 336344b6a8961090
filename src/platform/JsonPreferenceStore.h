#pragma once
// The desktop preference store: one JSON object in one file, {"VolumeValue": 1, "name": "text"}.
//
// Threading:
// 1. Main thread only, like every PreferenceStore.
//
// The file is read once, when the store is made. A missing file is an empty store. A damaged file
// (not JSON, not an object, a value that is neither an integer nor a string) is an empty store
// too, reported with one error line in the debug log; it is left on the disk untouched until the
// first Set or Delete writes the new contents over it. Every change replaces the file atomically
// (see AtomicFile.h); a failed write raises the matching engine error.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Logger.h"
#include "platform/PreferenceStore.h"

namespace platform {

class JsonPreferenceStore final : public PreferenceStore {
public:
    JsonPreferenceStore(std::filesystem::path file, engine::Logger& log);

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void Save() override;

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, std::string>;

    void Read();
    void Write();

    std::filesystem::path file_;
    engine::Logger& log_;
    std::map<std::string, Value, std::less<>> values_;
    // Set while the file on the disk is a damaged one that nothing has replaced yet.
    bool keepDamagedFile_ = false;
};

}  // namespace platform
