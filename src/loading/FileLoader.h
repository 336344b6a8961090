#pragma once
// FileLoader: puts one add-on file into the data folder. The file key names the file both in the
// asset location (the source) and in the data folder (the destination). A file that is already
// there counts as loaded; otherwise the web file downloader copies it. Every outcome, including
// every failure on the way, ends as a LoadResult: the task of Load never fails (unless the debug
// log or the analytics client itself fails while reporting).
//
// An add-on of a synced catalog comes from its origin and mirrors instead (RemoteFile), through
// the raw loader's verified road: resumed, retried, and kept only with the catalog's SHA-256 and
// size.
//
// A key that is absolute or leads out of its folder is refused before any file is touched: the
// load ends with InternalError and PathToFile is empty.
//
// Main thread only.
#include <optional>
#include <string>

#include "loading/IFileLoader.h"
#include "loading/LoaderServices.h"
#include "loading/RemoteFile.h"
#include "loading/UnityWebRequestRawLoader.h"

namespace loading {

class FileLoader final : public IFileLoader {
public:
    FileLoader(std::string fileKey, LoaderFolders folders, LoaderServices services,
               std::optional<RemoteFile> remote = std::nullopt);

    Event<float>& OnProgressUpdate() override { return onProgressUpdate_; }
    bool IsLoading() const override { return _rawLoader.IsLoading(); }
    bool IsLoaded() const override;
    engine::Task<LoadResult> Load(std::stop_token token) override;

    bool IsOverwriteFile() const override { return isOverwriteFile_; }
    void SetIsOverwriteFile(bool overwrite) override { isOverwriteFile_ = overwrite; }
    const std::string& PathToFile() const override { return _pathToFile; }
    // After a load: whether the source location had no such file.
    bool SourceWasMissing() const { return sourceMissing_; }

private:
    engine::Task<LoadResult> LoadWithTryCatch(std::stop_token token);

    std::string _fileKey;
    std::string _pathToFile;
    UnityWebRequestRawLoader _rawLoader;
    Event<float> onProgressUpdate_;
    bool isOverwriteFile_ = false;
    bool sourceMissing_ = false;

    LoaderFolders folders_;
    LoaderServices services_;
    std::optional<std::string> keyProblem_;  // why the key was refused
    std::optional<RemoteFile> remote_;
};

}  // namespace loading
