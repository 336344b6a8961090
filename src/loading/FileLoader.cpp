#include "loading/FileLoader.h"

#include <exception>

#include "engine/Errors.h"
#include "engine/Logger.h"
#include "loading/FileKey.h"
#include "loading/LoadFailure.h"
#include "loading/StorageFiles.h"
#include "platform/Analytics.h"
#include "platform/AppFolders.h"

namespace loading {

FileLoader::FileLoader(std::string fileKey, LoaderFolders folders, LoaderServices services,
                       std::optional<RemoteFile> remote)
    : _fileKey(std::move(fileKey)),
      _rawLoader(services),
      folders_(std::move(folders)),
      services_(std::move(services)),
      remote_(std::move(remote)) {
    try {
        ValidateFileKey(_fileKey);
        _pathToFile = (folders_.dataFolder / _fileKey).string();
    } catch (const engine::ArgumentError& refused) {
        // Kept for the load to report: building a loader is no place to fail.
        keyProblem_ = refused.what();
    }
    _rawLoader.OnProgressUpdate().Subscribe([this](float progress) { onProgressUpdate_.Invoke(progress); });
}

bool FileLoader::IsLoaded() const { return !keyProblem_ && FileExists(_pathToFile); }

engine::Task<LoadResult> FileLoader::Load(std::stop_token token) {
    if (_rawLoader.IsLoading()) co_return LoadResult::InProgress;
    if (IsLoaded() && !isOverwriteFile_) co_return LoadResult::Success;
    co_return co_await LoadWithTryCatch(std::move(token));
}

engine::Task<LoadResult> FileLoader::LoadWithTryCatch(std::stop_token token) {
    if (_rawLoader.IsLoading()) co_return LoadResult::InProgress;
    std::exception_ptr failure;
    try {
        if (keyProblem_) throw engine::ArgumentError(*keyProblem_);
        const OverwriteFile overwrite = isOverwriteFile_ ? OverwriteFile::Yes : OverwriteFile::No;
        // An await in each arm of an if rather than of a ?:, whose result GCC destroys twice.
        std::optional<LoadStatus> status;
        if (remote_) {
            status.emplace(co_await _rawLoader.LoadVerified(*remote_, _pathToFile, overwrite, token));
        } else {
            const std::string source = folders_.assetLocation + "/" + platform::AppFolders::PercentEncodePath(_fileKey);
            status.emplace(co_await _rawLoader.Load(source, _pathToFile, overwrite, token));
        }
        sourceMissing_ = status->ResponseCode() == 404;
        co_return status->GetLoadResult(services_.log, services_.analytics);
    } catch (...) {
        failure = std::current_exception();
    }
    const LoadFailureRule rule = ClassifyLoadFailure(failure);
    if (rule.logException) services_.log.Exception(failure, "FileLoader.Load");
    if (rule.reportUnhandled) services_.analytics.ReportUnhandledException(failure);
    co_return rule.result;
}

}  // namespace loading
