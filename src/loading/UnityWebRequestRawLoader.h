#pragma once
// UnityWebRequestRawLoader: moves one file from a location (file:// or http(s)://) to a path.
// The body goes into a temporary file with a fresh random name next to the destination, and only
// a transfer that ended without an error text is moved into place, so a half-written destination
// never exists. The running request is polled once per frame.
//
// Threading:
// 1. Main thread only; the routines resume on the main thread in the scheduler's pass.
// 2. The transfer runs on the web request's own worker thread; this class only polls it.
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stop_token>
#include <string>

#include "engine/Task.h"
#include "loading/Event.h"
#include "loading/LoadStatus.h"
#include "loading/LoaderServices.h"
#include "loading/PartFiles.h"
#include "loading/ProgressFilter.h"
#include "loading/RemoteFile.h"

namespace platform {
class WebRequest;
}

namespace loading {

enum class OverwriteFile { No, Yes };

class UnityWebRequestRawLoader {
public:
    explicit UnityWebRequestRawLoader(LoaderServices services);
    ~UnityWebRequestRawLoader();
    UnityWebRequestRawLoader(const UnityWebRequestRawLoader&) = delete;
    UnityWebRequestRawLoader& operator=(const UnityWebRequestRawLoader&) = delete;

    // Completes with the request's code and error text, or at once with 200 when the destination
    // is present (and not to be overwritten). Fails when a file operation fails, when the body
    // could not be written (a full disk fails with engine::DiskFullError), or with
    // engine::OperationCanceled when `token` is cancelled during the transfer. Whatever happens,
    // the temporary file of this call is gone at the end. The loader must outlive the task.
    engine::Task<LoadStatus> Load(std::string urlToDownloadFrom, std::filesystem::path filePathToWrite,
                                  OverwriteFile overwriteFile, std::stop_token token);

    // The same for a file of a synced catalog, from the first of `file`'s mirrors that delivers it
    // whole (see the top of RemoteFileLoad in the .cpp): the bytes go into "<name>.part", are hashed
    // and capped at the file's size as they arrive, and only a file whose hash is the catalog's is
    // moved into place. A cut or refused attempt is retried with a pause and resumes the .part; a
    // cancel keeps the .part for the next load. Completes with 200 once the file is in place,
    // else with the last attempt's code and error text (a mismatch is a transfer failure).
    engine::Task<LoadStatus> LoadVerified(RemoteFile file, std::filesystem::path filePathToWrite,
                                          OverwriteFile overwriteFile, std::stop_token token);

    Event<float>& OnProgressUpdate() { return onProgressUpdate_; }
    bool IsLoading() const { return _isLoading; }

    // "k3v0ty2q.mla": eight lower-case letters or digits, a dot and three more.
    static std::string RandomFileName(std::mt19937_64& random);

private:
    // One request into `filePathToWrite`, which its worker moves to `moveTo` once it is whole.
    engine::Task<std::unique_ptr<platform::WebRequest>> LoadInternal(std::string urlToDownloadFrom,
                                                                     std::filesystem::path filePathToWrite,
                                                                     std::filesystem::path moveTo,
                                                                     std::stop_token token);
    // One attempt at a remote file from `url`, continuing its .part; the request once it ended.
    engine::Task<std::unique_ptr<platform::WebRequest>> LoadAttempt(const std::string& url, const RemoteFile& file,
                                                                    const PartFile& part,
                                                                    const std::filesystem::path& destination,
                                                                    OverwriteFile overwriteFile, std::stop_token token);
    // Polls `request` once a frame until it is done, calling `report` before each frame; a cancel
    // aborts the request and is rethrown.
    engine::Task<> AwaitRequest(platform::WebRequest& request, std::function<void()> report, std::stop_token token);
    // Waits `seconds` on the real clock before the next attempt, telling the readout when it goes on.
    engine::Task<> PauseBeforeRetry(double seconds, std::stop_token token);
    void InvokeOnProgressUpdateIfProgressChanged(float progress) { progress_.Offer(progress, onProgressUpdate_); }
    std::filesystem::path FreshTemporaryPath(const std::filesystem::path& folder);

    LoaderServices services_;
    ProgressFilter progress_;  // holds the last value passed on; reset after every run
    Event<float> onProgressUpdate_;
    bool _isLoading = false;
    std::mt19937_64 random_;
};

}  // namespace loading
