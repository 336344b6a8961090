#include "loading/UnityWebRequestRawLoader.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <optional>

#include "engine/Clock.h"
#include "engine/Errors.h"
#include "engine/Logger.h"
#include "engine/Scheduler.h"
#include "loading/MirrorHealth.h"
#include "loading/StorageFiles.h"
#include "loading/TransferRetry.h"
#include "platform/FileErrors.h"
#include "platform/WebRequest.h"

namespace loading {
namespace {

// Ends a request routine however it leaves: the loader is idle again and the next run reports its
// first progress value whatever it is.
class RunGuard {
public:
    RunGuard(bool& isLoading, ProgressFilter& progress) : isLoading_(isLoading), progress_(progress) {
        isLoading_ = true;
    }
    ~RunGuard() {
        isLoading_ = false;
        progress_.Reset();
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    bool& isLoading_;
    ProgressFilter& progress_;
};

}  // namespace

UnityWebRequestRawLoader::UnityWebRequestRawLoader(LoaderServices services)
    : services_(std::move(services)), random_(std::random_device{}()) {}

UnityWebRequestRawLoader::~UnityWebRequestRawLoader() = default;

std::string UnityWebRequestRawLoader::RandomFileName(std::mt19937_64& random) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string name(12, '.');
    for (std::size_t i = 0; i < name.size(); ++i)
        if (i != 8) name[i] = kAlphabet[pick(random)];
    return name;
}

std::filesystem::path UnityWebRequestRawLoader::FreshTemporaryPath(const std::filesystem::path& folder) {
    // A name taken by a stray file of an earlier run is skipped; that file is not ours to touch.
    for (;;) {
        auto path = folder / (RandomFileName(random_) + ".temp");
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0) continue;
        if (errno == ENOENT || errno == ENOTDIR) return path;  // a folder still to be made
        // A folder that may not be searched (EACCES) or cannot be reached is the load's failure,
        // of the kind the loader sorts by.
        platform::ThrowFileError(errno, "look for a free temporary name in", folder);
    }
}

engine::Task<LoadStatus> UnityWebRequestRawLoader::Load(std::string urlToDownloadFrom,
                                                        std::filesystem::path filePathToWrite,
                                                        OverwriteFile overwriteFile, std::stop_token token) {
    if (overwriteFile == OverwriteFile::Yes && FileExists(filePathToWrite)) DeleteFile(filePathToWrite);
    if (FileExists(filePathToWrite)) co_return LoadStatus(200, std::nullopt, urlToDownloadFrom);

    const auto folder = filePathToWrite.parent_path();
    const auto tempFilePathToWrite = FreshTemporaryPath(folder);
    CreateFolders(folder);

    std::optional<LoadStatus> status;
    std::exception_ptr failure;
    try {
        auto webRequest = co_await LoadInternal(urlToDownloadFrom, tempFilePathToWrite, filePathToWrite, token);
        if (const int writeError = webRequest->writeError(); writeError != 0) {
            platform::ThrowFileError(writeError, "write", tempFilePathToWrite);
        }
        const std::string error = webRequest->error();
        // The worker has moved a whole file into place already; where it could not, the move
        // happens here.
        if (error.empty() && !webRequest->answer().moved && !FileExists(filePathToWrite))
            MoveFile(tempFilePathToWrite, filePathToWrite);
        status.emplace(webRequest->responseCode(), error.empty() ? std::nullopt : std::optional<std::string>(error),
                       urlToDownloadFrom);
    } catch (...) {
        failure = std::current_exception();
    }

    // Only this call's own temporary file; a failure here must not hide the one that came first.
    try {
        DeleteFileIfExists(tempFilePathToWrite);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    co_return *status;
}

engine::Task<std::unique_ptr<platform::WebRequest>> UnityWebRequestRawLoader::LoadInternal(
    std::string urlToDownloadFrom, std::filesystem::path filePathToWrite, std::filesystem::path moveTo,
    std::stop_token token) {
    // Set up before the request exists, so a request that cannot be made leaves the loader idle
    // rather than busy for good.
    RunGuard run(_isLoading, progress_);
    platform::WebRequestOptions options = services_.requestOptions;
    options.moveTo = std::move(moveTo);
    auto webRequest = std::make_unique<platform::WebRequest>(urlToDownloadFrom, filePathToWrite, std::move(options));
    webRequest->Send();
    auto& request = *webRequest;
    co_await AwaitRequest(
        request, [&] { InvokeOnProgressUpdateIfProgressChanged(request.downloadProgress()); }, token);
    co_return webRequest;
}

engine::Task<> UnityWebRequestRawLoader::AwaitRequest(platform::WebRequest& request, std::function<void()> report,
                                                      std::stop_token token) {
    std::exception_ptr cancellation;
    try {
        while (!request.isDone()) {
            report();
            co_await services_.scheduler.NextFrame(token);
            if (token.stop_requested()) throw engine::OperationCanceled("the load was cancelled");
        }
    } catch (const engine::OperationCanceled&) {
        cancellation = std::current_exception();
    }
    if (cancellation) {
        // Stops the worker, and removes the partial file unless the request keeps it to resume,
        // before the routine goes on.
        request.Abort();
        std::rethrow_exception(cancellation);
    }
}

// A remote file: mirrors in order of their recent failures; at each, up to kMaxAttemptsPerMirror
// attempts with pauses between them (the server's Retry-After, else full-jitter back-off), each
// resuming the .part. A 404, a file other than the catalog's (its hash, or more bytes than its
// size) and used-up attempts move to the next mirror, the .part carrying over where it can (the
// hash protects the result). A full disk removes the .part; a cancel keeps it.
engine::Task<LoadStatus> UnityWebRequestRawLoader::LoadVerified(RemoteFile file, std::filesystem::path filePathToWrite,
                                                                OverwriteFile overwriteFile, std::stop_token token) {
    // An update keeps the installed file until the new one is verified and takes its place.
    if (overwriteFile == OverwriteFile::No && FileExists(filePathToWrite))
        co_return LoadStatus(200, std::nullopt, filePathToWrite.string());
    if (file.urls.empty())
        throw engine::ArgumentError(fmt::format("The file for {} has no place to come from", filePathToWrite.string()));
    CreateFolders(filePathToWrite.parent_path());
    const PartFile part = PartFile::For(filePathToWrite);
    const auto urls = services_.mirrors ? services_.mirrors->Order(file.urls) : file.urls;
    std::optional<LoadStatus> last;
    for (const std::string& url : urls) {
        for (int attempt = 1; attempt <= kMaxAttemptsPerMirror; ++attempt) {
            std::unique_ptr<platform::WebRequest> request;
            try {
                request = co_await LoadAttempt(url, file, part, filePathToWrite, overwriteFile, token);
            } catch (const engine::DiskFullError&) {
                RemovePartFile(part);
                throw;
            }
            if (const int writeError = request->writeError(); writeError != 0) {
                if (writeError == ENOSPC || writeError == EDQUOT) RemovePartFile(part);
                platform::ThrowFileError(writeError, "write", part.part);
            }
            const long code = request->responseCode();
            const std::string error = request->error();
            const platform::WebRequestAnswer answer = request->answer();
            // The server's validator is kept for the next attempt's If-Range.
            if (!answer.etag.empty()) WriteSidecar(part, file.sha256, file.size, answer.etag);
            // A range past the end: the .part may hold the whole file already.
            const bool wholeBefore = code == 416 && answer.fileBytes == file.size;
            AttemptVerdict verdict = wholeBefore ? AttemptVerdict::Success : JudgeAttempt(code, error);
            if (answer.exceededMaxBytes) verdict = AttemptVerdict::NextMirror;
            if (verdict == AttemptVerdict::Success) {
                const std::string& got = answer.sha256;
                if (answer.fileBytes == file.size && got == file.sha256) {
                    if (!answer.moved) MoveFile(part.part, filePathToWrite);
                    DeleteFileIfExists(part.sidecar);
                    if (services_.mirrors) services_.mirrors->Succeeded(url);
                    co_return LoadStatus(200, std::nullopt, url);
                }
                services_.log.Error(fmt::format(
                    "The file {} from {} is not the catalog's: {} bytes with SHA-256 {}, expected {} bytes with {}",
                    filePathToWrite.filename().string(), url, answer.fileBytes, got, file.size, file.sha256));
                RemovePartFile(part);
                last.emplace(0, fmt::format("Received a file whose hash does not match ({})", url), url);
                verdict = AttemptVerdict::NextMirror;
            } else {
                last.emplace(code, error, url);
            }
            if (services_.mirrors) services_.mirrors->Failed(url);
            if (verdict == AttemptVerdict::GiveUp) co_return *last;
            if (verdict == AttemptVerdict::NextMirror || attempt == kMaxAttemptsPerMirror) break;
            const auto retryAfter = ParseRetryAfter(answer.retryAfter, std::chrono::system_clock::now());
            const double pause = retryAfter.value_or(BackoffSeconds(attempt, random_));
            services_.log.Info(fmt::format("Attempt {} at {} failed ({} {}); the next one in {:.1f} s", attempt, url,
                                           code, error, pause));
            co_await PauseBeforeRetry(pause, token);
        }
    }
    co_return *last;
}

engine::Task<std::unique_ptr<platform::WebRequest>> UnityWebRequestRawLoader::LoadAttempt(
    const std::string& url, const RemoteFile& file, const PartFile& part, const std::filesystem::path& destination,
    OverwriteFile overwriteFile, std::stop_token token) {
    RunGuard run(_isLoading, progress_);
    const ResumePoint resume = FindResumePoint(part, file.sha256, file.size);
    WriteSidecar(part, file.sha256, file.size, resume.etag);
    platform::WebRequestOptions options = services_.requestOptions;
    options.resume = platform::WebRequestOptions::Resume{resume.offset, resume.etag};
    options.sha256 = true;
    options.maxFileBytes = file.size;
    options.keepFileOnAbort = true;
    options.moveTo = destination;
    options.moveOnlyWithSha256 = file.sha256;
    options.moveReplaces = overwriteFile == OverwriteFile::Yes;
    // The platform's own limits stand where it sets them (tests make a stall short).
    if (options.connectTimeout.count() == 0) options.connectTimeout = kConnectTimeout;
    if (options.lowSpeedTime.count() == 0) {
        options.lowSpeedBytes = kStallBytesPerSecond;
        options.lowSpeedTime = kStallTime;
    }
    auto webRequest = std::make_unique<platform::WebRequest>(url, part.part, std::move(options));
    webRequest->Send();
    auto report = [&] {
        const std::uint64_t bytes = resume.offset + webRequest->downloadedBytes();
        if (services_.progress) *services_.progress = {bytes, file.size, std::nullopt};
        if (file.size > 0)
            InvokeOnProgressUpdateIfProgressChanged(
                static_cast<float>(std::min(1.0, static_cast<double>(bytes) / static_cast<double>(file.size))));
    };
    // A cancel keeps the .part for the next load (keepFileOnAbort).
    co_await AwaitRequest(*webRequest, report, token);
    report();
    co_return webRequest;
}

engine::Task<> UnityWebRequestRawLoader::PauseBeforeRetry(double seconds, std::stop_token token) {
    if (services_.progress) services_.progress->retryAt = services_.scheduler.clock().Now() + seconds;
    std::exception_ptr failure;
    try {
        co_await services_.scheduler.DelayRealtime(seconds, token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (services_.progress) services_.progress->retryAt.reset();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace loading
