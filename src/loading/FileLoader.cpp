#include "loading/FileLoader.h"

#include <exception>

#include "engine/Errors.h"
#include "engine/Logger.h"
#include "loading/FileKey.h"
#include "loading/LoadFailure.h"
#include "loading/StorageFiles.h"
#include "platform/Analytics.h"
#include "platform/AppFolders.h"
#include "platform/Sha256.h"

namespace loading {

FileLoader::FileLoader(std::string fileKey, LoaderFolders folders, LoaderServices services,
                       std::optional<OriginFile> origin)
    : _fileKey(std::move(fileKey)),
      _rawLoader(services),
      folders_(std::move(folders)),
      services_(std::move(services)),
      origin_(std::move(origin)) {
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

bool FileLoader::MatchesOrigin() {
    std::error_code ec;
    const auto size = std::filesystem::file_size(_pathToFile, ec);
    std::string hash;
    if (!ec && size == origin_->size) hash = platform::Sha256::HexOfFile(_pathToFile);
    if (hash == origin_->sha256) return true;
    std::filesystem::remove(_pathToFile, ec);
    services_.log.Error("FileLoader.Load: " + origin_->url + " does not match its SHA-256 " + origin_->sha256 +
                        " and size " + std::to_string(origin_->size) + "; the file is removed");
    return false;
}

engine::Task<LoadResult> FileLoader::LoadWithTryCatch(std::stop_token token) {
    if (_rawLoader.IsLoading()) co_return LoadResult::InProgress;
    std::exception_ptr failure;
    try {
        if (keyProblem_) throw engine::ArgumentError(*keyProblem_);
        const std::string source =
            origin_ ? origin_->url : folders_.assetLocation + "/" + platform::AppFolders::PercentEncodePath(_fileKey);
        const OverwriteFile overwrite = isOverwriteFile_ ? OverwriteFile::Yes : OverwriteFile::No;
        const LoadStatus status = co_await _rawLoader.Load(source, _pathToFile, overwrite, token);
        sourceMissing_ = status.ResponseCode() == 404;
        const LoadResult result = status.GetLoadResult(services_.log, services_.analytics);
        if (result == LoadResult::Success && origin_ && !MatchesOrigin()) co_return LoadResult::InternalError;
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    const LoadFailureRule rule = ClassifyLoadFailure(failure);
    if (rule.logException) services_.log.Exception(failure, "FileLoader.Load");
    if (rule.reportUnhandled) services_.analytics.ReportUnhandledException(failure);
    co_return rule.result;
}

}  // namespace loading
