#pragma once
// What is installed, as the list and the info page show it: one component in the app's scene that
// keeps the installed add-ons' record (InstalledManifest) of the data folder, read once when the
// scene is made.
//
// An add-on is installed when its file is in the data folder. It has an update when the catalog's
// SHA-256 of its file (the synced catalog's, else that of the bundled file in the asset folder)
// differs from the one recorded when it was installed. A file the record does not know (installed
// before there was a record, or after it was damaged) is hashed the first time its entry is looked
// at and recorded as it is; a recorded file that is gone from the folder is forgotten.
//
// Hashing reads the whole file on the main thread: the add-on files of the catalog are small, and
// each file is hashed once.
//
// Threading:
// 1. UseFolders starts reading the record on a worker thread, so that a record of thousands of
//    add-ons costs start-up nothing; every other call runs on the main thread.
// 2. The worker shares nothing with the app: it gets the record's path and gives back the record
//    and its notes through a std::future.
// 3. The main thread takes that result (waiting for it if it is not there yet) the first time it
//    needs the record: the list's first entries, long after start-up in practice.
#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/AddonData.h"
#include "catalog/InstalledManifest.h"
#include "engine/Component.h"

namespace engine {
class Logger;
}

namespace catalog {

enum class InstallState { NotInstalled, Installed, UpdateAvailable };

class InstalledAddons final : public engine::Component {
public:
    // Where the installed files and the record are, and where the bundled files are; reads the
    // record (the composition calls it as the scene is made).
    void UseFolders(std::filesystem::path dataFolder, std::filesystem::path assetFolder, engine::Logger* log);

    InstallState StateOf(const AddonData& addon);
    // After the add-on's file was put into the data folder: records it as it is now.
    void RecordInstalled(const AddonData& addon);
    // Deletes the add-on's file from the data folder (a file already gone is no failure) and its
    // record. Raises the engine's file errors when the file cannot be deleted; the record then
    // keeps it.
    void Remove(const AddonData& addon);

    // Grows with every change of what is installed, so that views know to look again.
    std::uint64_t changes() const { return changes_; }
    const InstalledManifest& manifest() {
        ReadManifest();
        return manifest_;
    }

private:
    void ReadManifest();
    // Saves the record; a failure to save is logged, and the record in memory still holds.
    void Save();
    // The catalog's hash of the add-on's file; none when it cannot be known.
    std::optional<std::string> CatalogHash(const AddonData& addon);

    std::filesystem::path dataFolder_, assetFolder_;
    engine::Logger* log_ = nullptr;
    InstalledManifest manifest_{{}};
    bool read_ = false;
    struct ReadRecord {
        InstalledManifest manifest;
        std::vector<std::string> notes;
    };
    std::future<ReadRecord> reading_;
    std::unordered_map<std::string, std::optional<std::string>> bundledHashes_;
    std::uint64_t changes_ = 0;
};

}  // namespace catalog
