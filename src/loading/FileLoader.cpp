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

FileLoader::FileLoader(std::string fileKey, LoaderFolders folders, LoaderServices services)
    : _fileKey(std::move(fileKey)), _rawLoader(services), _folders(std::move(folders)), _services(std::move(services)) {
    try {
        ValidateFileKey(_fileKey);
        _pathToFile = (_folders.dataFolder / _fileKey).string();
    } catch (const engine::ArgumentError& refused) {
        // Kept for the load to report: building a loader is no place to fail.
        _keyProblem = refused.what();
    }
    _rawLoader.OnProgressUpdate().Subscribe([this](float progress) { _onProgressUpdate.Invoke(progress); });
}

bool FileLoader::IsLoaded() const { return !_keyProblem && FileExists(_pathToFile); }

engine::Task<LoadResult> FileLoader::Load(std::stop_token token) {
    if (_rawLoader.IsLoading()) co_return LoadResult::InProgress;
    if (IsLoaded() && !_isOverwriteFile) co_return LoadResult::Success;
    co_return co_await LoadWithTryCatch(std::move(token));
}

engine::Task<LoadResult> FileLoader::LoadWithTryCatch(std::stop_token token) {
    if (_rawLoader.IsLoading()) co_return LoadResult::InProgress;
    std::exception_ptr failure;
    try {
        if (_keyProblem) throw engine::ArgumentError(*_keyProblem);
        const std::string source = _folders.assetLocation + "/" + platform::AppFolders::PercentEncodePath(_fileKey);
        const OverwriteFile overwrite = _isOverwriteFile ? OverwriteFile::Yes : OverwriteFile::No;
        const LoadStatus status = co_await _rawLoader.Load(source, _pathToFile, overwrite, token);
        _sourceMissing = status.ResponseCode() == 404;
        co_return status.GetLoadResult(_services.log, _services.analytics);
    } catch (...) {
        failure = std::current_exception();
    }
    const LoadFailureRule rule = ClassifyLoadFailure(failure);
    if (rule.logException) _services.log.Exception(failure, "FileLoader.Load");
    if (rule.reportUnhandled) _services.analytics.ReportUnhandledException(failure);
    co_return rule.result;
}

}  // namespace loading
