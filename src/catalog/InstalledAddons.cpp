#include "catalog/InstalledAddons.h"

#include <chrono>
#include <system_error>

#include "engine/Errors.h"
#include "engine/Logger.h"
#include "platform/FileErrors.h"
#include "platform/Sha256.h"

namespace catalog {

void InstalledAddons::UseFolders(std::filesystem::path dataFolder, std::filesystem::path assetFolder,
                                 engine::Logger* log) {
    dataFolder_ = std::move(dataFolder);
    assetFolder_ = std::move(assetFolder);
    log_ = log;
    read_ = false;
    if (reading_.valid()) reading_.wait();
    reading_ = std::async(std::launch::async, [file = dataFolder_ / InstalledManifest::kFileName] {
        ReadRecord record{InstalledManifest(file), {}};
        try {
            record.notes = record.manifest.Read();
        } catch (const std::exception& e) {
            record.notes.push_back(std::string("the installed add-ons' record could not be read: ") + e.what());
        }
        return record;
    });
}

void InstalledAddons::ReadManifest() {
    if (read_ || !reading_.valid()) return;
    read_ = true;
    ReadRecord record = reading_.get();
    manifest_ = std::move(record.manifest);
    for (const auto& note : record.notes)
        if (log_) log_->Error(note);
}

void InstalledAddons::Save() {
    try {
        manifest_.Save();
    } catch (const std::exception& e) {
        if (log_) log_->Error(std::string("the installed add-ons' record could not be saved: ") + e.what());
    }
}

std::optional<std::string> InstalledAddons::CatalogHash(const AddonData& addon) {
    if (!addon.Sha256.empty()) return addon.Sha256;
    auto [it, added] = bundledHashes_.try_emplace(addon.FileKey);
    if (added) {
        try {
            it->second = platform::Sha256::HexOfFile(assetFolder_ / addon.FileKey);
        } catch (const std::exception& e) {
            // No bundled file to compare with: the installed one is taken as current.
            if (log_) log_->Info("no bundled file to compare '" + addon.FileKey + "' with: " + e.what());
        }
    }
    return it->second;
}

InstallState InstalledAddons::StateOf(const AddonData& addon) {
    ReadManifest();
    if (dataFolder_.empty() || addon.FileKey.empty()) return InstallState::NotInstalled;
    const auto stored = dataFolder_ / addon.FileKey;
    std::error_code ec;
    const auto size = std::filesystem::file_size(stored, ec);
    if (ec) {
        if (manifest_.Erase(addon.FileKey)) {
            ++changes_;
            Save();
        }
        return InstallState::NotInstalled;
    }
    const InstalledFile* record = manifest_.Find(addon.FileKey);
    // A file the record does not know, or one changed since (another size), is recorded as it is.
    if (!record || record->size != size) {
        try {
            RecordInstalled(addon);
        } catch (const std::exception& e) {
            if (log_) log_->Error("the installed file '" + stored.string() + "' cannot be read: " + e.what());
            return InstallState::Installed;
        }
        record = manifest_.Find(addon.FileKey);
        if (!record) return InstallState::Installed;
    }
    const auto offered = CatalogHash(addon);
    return offered && *offered != record->sha256 ? InstallState::UpdateAvailable : InstallState::Installed;
}

void InstalledAddons::RecordInstalled(const AddonData& addon) {
    ReadManifest();
    const auto stored = dataFolder_ / addon.FileKey;
    InstalledFile file;
    file.fileKey = addon.FileKey;
    file.sha256 = platform::Sha256::HexOfFile(stored);
    file.size = std::filesystem::file_size(stored);
    file.installedAt =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    manifest_.Put(std::move(file));
    ++changes_;
    Save();
}

void InstalledAddons::Remove(const AddonData& addon) {
    ReadManifest();
    const auto stored = dataFolder_ / addon.FileKey;
    std::error_code ec;
    std::filesystem::remove(stored, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) platform::ThrowFileError(ec.value(), "delete", stored);
    manifest_.Erase(addon.FileKey);
    ++changes_;
    Save();
}

}  // namespace catalog
