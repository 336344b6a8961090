#pragma once
// The desktop preference store: one JSON object in one file, {"VolumeValue": 1, "name": "text"}.
//
// Threading:
// 1. Main thread only, like every PreferenceStore.
//
// The file is read once, when the store is made. A missing file is an empty store. Integers,
// floats and strings are values (floats are kept and written back, though no getter of the app
// reads them). A key whose value is of another kind (true, null, an array, an object, an integer
// beyond the int range) is skipped alone, with one error line in the debug log, and written back
// as it was until it is set or deleted: whatever the app does not know survives a rewrite.
//
// A file that cannot be taken at all (unreadable, not a regular file, not JSON, not an object) is
// an empty store, reported with one error line; it is left on the disk untouched until the first
// Set or Delete, which first moves it aside to `<file>.damaged` (replacing an older one) so that
// it can still be looked at or mended. Every change replaces the file atomically (see
// AtomicFile.h); a failed write, or a damaged file that cannot be moved aside, raises the matching
// engine error and writes nothing.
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
    using Value = std::variant<int, double, std::string>;

    void Read();
    void Write();
    void KeepDamagedFile();

    std::filesystem::path file_;
    engine::Logger& log_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys of a kind the store does not take, as the JSON text they were read as.
    std::map<std::string, std::string, std::less<>> skipped_;
    // Set while the file on the disk is a damaged one that nothing has replaced yet.
    bool keepDamagedFile_ = false;
};

}  // namespace platform
