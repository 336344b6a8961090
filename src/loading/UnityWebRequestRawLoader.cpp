#include "loading/UnityWebRequestRawLoader.h"

#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <optional>

#include "engine/Errors.h"
#include "engine/Scheduler.h"
#include "loading/StorageFiles.h"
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
        auto webRequest = co_await LoadInternal(urlToDownloadFrom, tempFilePathToWrite, token);
        if (const int writeError = webRequest->writeError(); writeError != 0) {
            platform::ThrowFileError(writeError, "write", tempFilePathToWrite);
        }
        const std::string error = webRequest->error();
        if (error.empty() && !FileExists(filePathToWrite)) MoveFile(tempFilePathToWrite, filePathToWrite);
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
    std::string urlToDownloadFrom, std::filesystem::path filePathToWrite, std::stop_token token) {
    // Set up before the request exists, so a request that cannot be made leaves the loader idle
    // rather than busy for good.
    RunGuard run(_isLoading, progress_);
    auto webRequest =
        std::make_unique<platform::WebRequest>(urlToDownloadFrom, filePathToWrite, services_.requestOptions);
    webRequest->Send();
    std::exception_ptr cancellation;
    try {
        while (!webRequest->isDone()) {
            InvokeOnProgressUpdateIfProgressChanged(webRequest->downloadProgress());
            co_await services_.scheduler.NextFrame(token);
            if (token.stop_requested()) throw engine::OperationCanceled("the load was cancelled");
        }
    } catch (const engine::OperationCanceled&) {
        cancellation = std::current_exception();
    }
    if (cancellation) {
        // Stops the worker and removes the partial file before the routine goes on.
        webRequest->Abort();
        std::rethrow_exception(cancellation);
    }
    co_return webRequest;
}

}  // namespace loading
