#pragma once
// WebRequest: one GET of a file:// or http(s):// location whose body goes straight into a file,
// run by libcurl on a worker thread of its own so that its speed does not depend on the frame
// rate. The main thread polls it, once per frame as a rule.
//
// Threading:
// 1. Every member function is called on the thread that made the request (the main thread); only
//    the transfer itself and WebRequestOptions::onFinished run on the worker thread.
// 2. The two threads share only the progress counters and the done flag (atomics) and the outcome
//    (response code, error text, write failure), which the worker writes under a mutex before it
//    raises the done flag; once isDone() is true the outcome no longer changes.
// 3. Abort() and the destructor stop the worker and wait for it, at most stopWait, so quitting is
//    never held up for good by a transfer stuck in the kernel. A worker that does not end in that
//    time is left to end on its own: it owns everything it touches, and the download file has
//    been removed by then.
//
// Outcome, once done:
// - Success: response code 200 and an empty error text (a file:// location that was read counts
//   as 200); for a resumed request (WebRequestOptions::resume) also 206 from its offset.
// - Any other HTTP status: that code and the error text "HTTP/1.1 <code> <reason>". The body of
//   such an answer is never written into the download file.
// - A file:// location that does not exist: 404 and a text naming the path; one that cannot be
//   read or is not a regular file (a folder, a pipe, a device): 403 and a text saying why. The
//   source is opened without blocking, so a pipe with no writer cannot hold the worker.
// - A transport failure (no HTTP answer): code 0 and a text that names the kind of failure with
//   the phrases of CurlErrors.h; other failures keep libcurl's own message.
// The error text is never empty when the request did not succeed.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace platform {

struct WebRequestOptions {
    // A proxy URL; empty leaves libcurl's default, the *_proxy environment variables.
    std::string proxy;
    // Longest time the whole transfer may take; 0 sets no limit.
    std::chrono::milliseconds timeout{0};
    // Runs on the worker thread once the outcome is final. It must only signal (tests wake their
    // frame stepping with it); app code reaches the request by polling.
    std::function<void()> onFinished;
    // Runs on the worker thread before the transfer starts. Tests hold a transfer in flight by
    // waiting in it; app code leaves it empty.
    std::function<void()> onStarted;
    // How long Abort() and the destructor wait for the worker to stop.
    std::chrono::milliseconds stopWait{2000};

    // Longest time to wait for the connection; 0 leaves libcurl's default.
    std::chrono::milliseconds connectTimeout{0};
    // A transfer that moves fewer than `lowSpeedBytes` a second for `lowSpeedTime` is cut, as a
    // stall, with the time-out text; 0 sets no such limit.
    long lowSpeedBytes = 0;
    std::chrono::seconds lowSpeedTime{0};

    // Continuing a download that an earlier attempt left in the download file (which is then
    // opened as it is instead of created): the request asks for the bytes from `offset` on, and,
    // with a validator in `ifRange` (a strong ETag), only while the server's file is still the one
    // it names. A 206 that starts at `offset` is appended and counts as success; a 200 replaces
    // what was there; any other answer writes nothing.
    struct Resume {
        std::uint64_t offset = 0;
        std::string ifRange;
    };
    std::optional<Resume> resume;
    // The download file is hashed with SHA-256 on the worker as it is written (the bytes a resume
    // keeps are read once, before the transfer): sha256() once done.
    bool sha256 = false;
    // The most bytes the download file may hold; a body that would make it larger fails the
    // transfer and writes nothing more. 0 sets no cap.
    std::uint64_t maxFileBytes = 0;
    // Abort() leaves the download file in place (a download to be resumed later).
    bool keepFileOnAbort = false;
    // Once a successful body is whole and on the disk, the worker renames the download file to
    // `moveTo` (unless a file is there already and moveReplaces is off) and flushes the folder, so that the file is in
    // its place by the time the request is done. With `moveOnlyWithSha256` (and sha256 on) only a file of that hash,
    // and of maxFileBytes bytes when a cap is set, is moved.
    std::filesystem::path moveTo;
    std::string moveOnlyWithSha256;
    // The move replaces a file that is at `moveTo` (an update of an installed file).
    bool moveReplaces = false;
};

// What the answer said (each empty when it did not say it), and what the download file became.
struct WebRequestAnswer {
    std::string etag;
    std::string retryAfter;
    // The bytes in the download file, and with WebRequestOptions::sha256 their SHA-256 as 64
    // lower-case hexadecimal digits.
    std::uint64_t fileBytes = 0;
    std::string sha256;
    // The transfer was stopped because the file would have grown past maxFileBytes.
    bool exceededMaxBytes = false;
    // The download file was moved to WebRequestOptions::moveTo.
    bool moved = false;
};

class WebRequest {
public:
    // Checks the location: only file, http and https are served, and the text must parse as a URL.
    // A bad one raises engine::ArgumentError naming it.
    WebRequest(std::string url, std::filesystem::path downloadFile, WebRequestOptions options = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Creates the download file (it must not exist yet) and starts the transfer. A file that cannot
    // be created raises the matching engine error (see FileErrors.h); the request is then not sent.
    void Send();

    // Stops the transfer, removes the download file, and ends the request with code 0 and the text
    // "Request aborted". Does nothing once the request is done or when it was never sent.
    void Abort();

    bool isDone() const;
    // 0 to 1; 0 while the size of the body is not known yet, 1 after a successful end.
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const;

    // The outcome; meaningful once isDone() is true.
    long responseCode() const;
    std::string error() const;
    // The errno of a failed write of the body to the download file (disk full, ...); 0 when the
    // file took every byte. The transfer then ends with libcurl's write failure text.
    int writeError() const;

    // What the answer said and what the file became; meaningful once isDone() is true.
    WebRequestAnswer answer() const;

    // Blocks until the request is done or the time is up; true when it is done. For shutdown paths
    // and tests; the frame loop polls instead.
    bool WaitUntilDone(std::chrono::milliseconds timeout) const;

private:
    // Everything the worker touches, owned jointly by the request and its worker so that a worker
    // left behind by a bounded stop still has it.
    struct Shared;
    struct Transfer;

    static void Run(Shared& job);
    // The move of a finished download to WebRequestOptions::moveTo, on the worker.
    static void MoveIntoPlace(Shared& job);
    // A local source is copied without libcurl (LocalFileCopy.h).
    static void RunLocalCopy(Shared& job);
    void StartWorker(void (*body)(Shared&));
    // Asks the worker to stop and waits for it within stopWait; see Threading 3.
    void StopWorker();

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    bool sent_ = false;
};

}  // namespace platform
