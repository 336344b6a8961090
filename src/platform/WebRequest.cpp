#include "platform/WebRequest.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Errors.h"
#include "platform/CurlErrors.h"
#include "platform/FileErrors.h"
#include "platform/LocalFileCopy.h"
#include "platform/Sha256.h"

namespace platform {
namespace {

// libcurl's receive buffer: large writes keep a download close to what a copy manages.
constexpr long kBufferSize = 1L << 20;
constexpr int kMaxRedirects = 10;

// curl_global_init has to run before other libcurl work and is not thread-safe in every build, so
// call_once keeps concurrent first requests from racing on it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlHandle {
    CURLU* handle = curl_url();
    ~UrlHandle() { curl_url_cleanup(handle); }
    // Returns an empty string when the part is absent or cannot be decoded. libcurl allocates the
    // text, so it is copied and then released with curl_free.
    std::string Get(CURLUPart part, unsigned flags = 0) const {
        char* value = nullptr;
        if (curl_url_get(handle, part, &value, flags) != CURLUE_OK || value == nullptr) return {};
        std::string out(value);
        curl_free(value);
        return out;
    }
};

std::string LowerCase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold. "HTTPS" becomes "https".
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

struct WebRequest::Shared {
    std::string url;
    std::filesystem::path downloadFile;
    WebRequestOptions options;
    bool isFileUrl = false;
    std::filesystem::path localSource;  // the decoded path of a file:// location
    // Set before the thread starts and kept until Shared goes away, so Wake may read the pointer
    // from the requesting thread while the worker uses it.
    std::unique_ptr<Transfer> transfer;

    std::atomic<bool> done{false};
    std::atomic<bool> abortRequested{false};
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> total{0};
    mutable std::mutex mutex;
    mutable std::condition_variable finished;
    bool workerEnded = false;  // under mutex
    long responseCode = 0;
    std::string error;
    int writeError = 0;
    // Set by the worker before it raises `done`, read after (the mutex orders them).
    WebRequestAnswer answer;

    // The first outcome stands: a worker that ends after a bounded stop gave up on it does not
    // change what the request reported.
    void Finish(long code, std::string text, int writeErrno);
    void WorkerEnded();
    void Wake();
    ~Shared();
};

struct WebRequest::Transfer {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    // -1 means closed. The worker swaps in -1 when it closes the file, so the destructor cannot
    // close a descriptor number that has since been reused.
    int fd = -1;
    // libcurl reports a failed callback only as a write error, so the errno behind it is kept here
    // for Run.
    int writeErrno = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string serverReason;
    // A plain pointer, because Shared owns this object; a shared_ptr back would form a cycle and
    // neither would be freed.
    Shared* shared = nullptr;

    // What the answer said (of the last answer, after redirects).
    std::string etag;
    std::string retryAfter;
    std::string contentRange;
    // Bytes in the download file, and their hash when one is asked for.
    std::uint64_t fileBytes = 0;
    std::optional<Sha256> hash;
    // The first piece of the body decides what happens to the file (see Resume).
    bool bodyStarted = false;
    bool discardBody = false;
    bool exceededMaxBytes = false;
    // A failure of the body's own checks, which stops the transfer with this text.
    std::string bodyFailure;
    // The stall watch: bytes received at moments of the last lowSpeedTime, oldest first.
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::uint64_t>> speedSamples;
    bool stalled = false;

    // True once the last lowSpeedTime brought fewer than lowSpeedBytes a second. libcurl's own
    // low-speed limit judges a speed averaged over several seconds, which after a fast start sees
    // a stall only seconds late; this looks at the bytes of the window itself.
    bool Stalled(std::uint64_t bytes) {
        const auto& options = shared->options;
        if (options.lowSpeedBytes <= 0 || options.lowSpeedTime.count() <= 0) return false;
        const auto now = std::chrono::steady_clock::now();
        if (speedSamples.empty() || now - speedSamples.back().first >= std::chrono::milliseconds(200))
            speedSamples.emplace_back(now, bytes);
        const auto windowStart = now - options.lowSpeedTime;
        while (speedSamples.size() > 1 && speedSamples[1].first <= windowStart) speedSamples.pop_front();
        if (speedSamples.front().first > windowStart) return false;  // not a whole window yet
        const auto wanted = static_cast<std::uint64_t>(options.lowSpeedBytes) *
                            static_cast<std::uint64_t>(options.lowSpeedTime.count());
        return bytes - speedSamples.front().second < wanted;
    }

    ~Transfer() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (headers) curl_slist_free_all(headers);
        if (fd >= 0) ::close(fd);
    }

    bool WriteAll(const char* data, size_t bytes) {
        size_t written = 0;
        while (written < bytes) {
            const ssize_t n = ::write(fd, data + written, bytes - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                writeErrno = errno;
                return false;
            }
            written += static_cast<size_t>(n);
        }
        return true;
    }

    // The start of the body: a resumed request appends only a 206 that continues where the file
    // ends, starts over on a 200, and writes nothing of any other answer.
    bool StartBody() {
        bodyStarted = true;
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        const auto& resume = shared->options.resume;
        if (code == 206 && resume) {
            const std::uint64_t start = RangeStart(contentRange);
            if (start != fileBytes) {
                bodyFailure = fmt::format("The server resumed at byte {} instead of byte {}", start, fileBytes);
                return false;
            }
            return true;
        }
        if (code != 200) {
            discardBody = true;
            return true;
        }
        if (fileBytes > 0) {
            if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
                writeErrno = errno;
                return false;
            }
            fileBytes = 0;
            if (hash) hash.emplace();
        }
        return true;
    }

    // "bytes 100-199/200" gives 100; anything else gives a value no file ends at.
    static std::uint64_t RangeStart(std::string_view range) {
        if (!range.starts_with("bytes ")) return UINT64_MAX;
        range.remove_prefix(6);
        std::uint64_t start = 0;
        const auto [end, error] = std::from_chars(range.data(), range.data() + range.size(), start);
        if (error != std::errc() || end == range.data() + range.size() || *end != '-') return UINT64_MAX;
        return start;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (t.shared->abortRequested.load(std::memory_order_relaxed)) return 0;
        if (!t.bodyStarted && !t.StartBody()) return 0;
        if (t.discardBody) return bytes;
        const std::uint64_t cap = t.shared->options.maxFileBytes;
        if (cap != 0 && t.fileBytes + bytes > cap) {
            t.exceededMaxBytes = true;
            t.bodyFailure = fmt::format("The file is larger than the {} bytes expected", cap);
            return 0;
        }
        if (!t.WriteAll(data, bytes)) return 0;
        if (t.hash) t.hash->Update(data, bytes);
        t.fileBytes += bytes;
        t.shared->received.fetch_add(bytes, std::memory_order_relaxed);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        // "HTTP/1.1 404 Not Found": the reason is whatever follows the code. A new status line
        // (after a redirect) starts a new answer.
        if (line.starts_with("HTTP/")) {
            t.serverReason.clear();
            t.etag.clear();
            t.retryAfter.clear();
            t.contentRange.clear();
            const auto first = line.find(' ');
            const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
            if (second != std::string_view::npos) t.serverReason = std::string(line.substr(second + 1));
            return size * count;
        }
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return size * count;
        const std::string name = LowerCase(std::string(line.substr(0, colon)));
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        if (name == "etag") t.etag = std::string(value);
        if (name == "retry-after") t.retryAfter = std::string(value);
        if (name == "content-range") t.contentRange = std::string(value);
        return size * count;
    }

    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
        auto& t = *static_cast<Transfer*>(self);
        if (downloadTotal > 0)
            t.shared->total.store(static_cast<std::uint64_t>(downloadTotal), std::memory_order_relaxed);
        if (t.Stalled(static_cast<std::uint64_t>(std::max<curl_off_t>(downloaded, 0)))) {
            t.stalled = true;
            return 1;
        }
        return t.shared->abortRequested.load(std::memory_order_relaxed) ? 1 : 0;
    }
};

// Defined here because destroying the unique_ptr needs the complete Transfer type, which is only
// declared where Shared is defined.
WebRequest::Shared::~Shared() = default;

void WebRequest::Shared::Finish(long code, std::string text, int writeErrno) {
    {
        std::lock_guard lock(mutex);
        if (done.load(std::memory_order_relaxed)) return;
        responseCode = code;
        error = std::move(text);
        writeError = writeErrno;
        // Raised last, and under the mutex, so a thread that sees done also finds the outcome in
        // place, and a waiter cannot miss the change between its check and its sleep.
        done.store(true, std::memory_order_release);
    }
    finished.notify_all();
    // Called after the lock is released, so a callback that reads the outcome does not deadlock on
    // the mutex.
    if (options.onFinished) options.onFinished();
}

void WebRequest::Shared::WorkerEnded() {
    {
        std::lock_guard lock(mutex);
        // Distinct from done: the outcome is final before onFinished runs, whereas this says that
        // the worker has finished its body and the callback too.
        workerEnded = true;
    }
    finished.notify_all();
}

void WebRequest::Shared::Wake() {
    // curl_multi_wakeup is the multi call that may be made from another thread. A local copy has
    // no multi handle; its loop checks the flag between chunks instead.
    if (transfer && transfer->multi) curl_multi_wakeup(transfer->multi);
}

WebRequest::WebRequest(std::string url, std::filesystem::path downloadFile, WebRequestOptions options)
    : shared_(std::make_shared<Shared>()) {
    Shared& job = *shared_;
    job.url = std::move(url);
    job.downloadFile = std::move(downloadFile);
    job.options = std::move(options);
    InitCurlOnce();
    UrlHandle parsed;
    if (parsed.handle == nullptr) throw engine::HttpRequestError("Cannot create a web request: out of memory");
    // With no flags set, libcurl does not guess a missing scheme, so "example.com/a" is rejected
    // here as not a valid URL.
    if (job.url.empty() || curl_url_set(parsed.handle, CURLUPART_URL, job.url.c_str(), 0) != CURLUE_OK) {
        throw engine::ArgumentError(fmt::format("\"{}\" is not a valid URL", job.url));
    }
    const std::string scheme = LowerCase(parsed.Get(CURLUPART_SCHEME));
    if (scheme != "file" && scheme != "http" && scheme != "https") {
        throw engine::ArgumentError(fmt::format(
            "The URL \"{}\" uses the scheme \"{}\"; only file, http and https are supported", job.url, scheme));
    }
    job.isFileUrl = scheme == "file";
    if (job.isFileUrl) job.localSource = parsed.Get(CURLUPART_PATH, CURLU_URLDECODE);
    if (job.downloadFile.empty())
        throw engine::ArgumentError(fmt::format("The request for \"{}\" has no download file", job.url));
}

WebRequest::~WebRequest() { StopWorker(); }

bool WebRequest::isDone() const { return shared_->done.load(std::memory_order_acquire); }
std::uint64_t WebRequest::downloadedBytes() const { return shared_->received.load(std::memory_order_relaxed); }

void WebRequest::Send() {
    Shared& job = *shared_;
    if (sent_)
        throw engine::InvalidOperationError(fmt::format("The request for \"{}\" has been sent already", job.url));
    // A resumed download continues the file an earlier attempt left; any other starts a new one.
    const bool resuming = job.options.resume.has_value();
    if (resuming && job.isFileUrl)
        throw engine::ArgumentError(fmt::format("The request for \"{}\" cannot resume a local copy", job.url));
    const int fd = ::open(job.downloadFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (resuming ? 0 : O_EXCL), 0644);
    if (fd < 0) ThrowFileError(errno, resuming ? "open" : "create", job.downloadFile);
    auto transfer = std::make_unique<Transfer>();
    transfer->fd = fd;
    transfer->shared = &job;
    auto fail = [&](std::string_view why) {
        transfer.reset();  // closes the file
        ::unlink(job.downloadFile.c_str());
        throw engine::HttpRequestError(fmt::format("Cannot start the request for \"{}\": {}", job.url, why));
    };
    if (job.isFileUrl) {
        job.transfer = std::move(transfer);
        StartWorker(&WebRequest::RunLocalCopy);
        return;
    }
    transfer->easy = curl_easy_init();
    transfer->multi = curl_multi_init();
    if (!transfer->easy || !transfer->multi) fail("libcurl could not make its handles");

    CURL* e = transfer->easy;
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "file,http,https");
    // A server must not redirect to a local file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kBufferSize);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, transfer.get());
    if (!job.options.proxy.empty()) curl_easy_setopt(e, CURLOPT_PROXY, job.options.proxy.c_str());
    if (job.options.timeout.count() > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(job.options.timeout.count()));
    if (job.options.connectTimeout.count() > 0)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.options.connectTimeout.count()));
    if (resuming && job.options.resume->offset > 0) {
        const std::string range = fmt::format("{}-", job.options.resume->offset);
        curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());  // libcurl keeps its own copy
        if (!job.options.resume->ifRange.empty()) {
            const std::string ifRange = "If-Range: " + job.options.resume->ifRange;
            transfer->headers = curl_slist_append(nullptr, ifRange.c_str());
            if (!transfer->headers) fail("libcurl could not make its headers");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer->headers);
        }
    }
    if (curl_multi_add_handle(transfer->multi, e) != CURLM_OK) fail("libcurl refused the transfer");

    job.transfer = std::move(transfer);
    StartWorker(&WebRequest::Run);
}

void WebRequest::StartWorker(void (*body)(Shared&)) {
    try {
        // The lambda copies the shared_ptr; that copy keeps the state alive if the request is
        // destroyed first.
        worker_ = std::thread([job = shared_, body] {
            if (job->options.onStarted) job->options.onStarted();
            body(*job);
            job->WorkerEnded();
        });
    } catch (const std::system_error& error) {
        shared_->transfer.reset();
        ::unlink(shared_->downloadFile.c_str());
        throw engine::HttpRequestError(
            fmt::format("Cannot start the request for \"{}\": {}", shared_->url, error.what()));
    }
    sent_ = true;
}

void WebRequest::StopWorker() {
    if (!worker_.joinable()) return;
    Shared& job = *shared_;
    job.abortRequested = true;
    job.Wake();
    bool ended = false;
    {
        std::unique_lock lock(job.mutex);
        ended = job.finished.wait_for(lock, job.options.stopWait, [&] { return job.workerEnded; });
    }
    if (ended) {
        worker_.join();
        return;
    }
    // The worker is stuck in a call that does not see the abort. Its partial file goes now (unless
    // it is kept to be resumed); the worker keeps its own share of the state and ends whenever the
    // call returns.
    if (!job.options.keepFileOnAbort) ::unlink(job.downloadFile.c_str());
    job.Finish(0, std::string(transfer_text::kAborted), 0);
    worker_.detach();
}

void WebRequest::Abort() { StopWorker(); }

float WebRequest::downloadProgress() const {
    if (isDone()) {
        std::lock_guard lock(shared_->mutex);
        if ((shared_->responseCode == 200 || shared_->responseCode == 206) && shared_->error.empty()) return 1.0f;
    }
    const auto total = shared_->total.load(std::memory_order_relaxed);
    if (total == 0) return 0.0f;
    const auto received = shared_->received.load(std::memory_order_relaxed);
    return std::min(1.0f, static_cast<float>(static_cast<double>(received) / static_cast<double>(total)));
}

long WebRequest::responseCode() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->responseCode;
}

std::string WebRequest::error() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

int WebRequest::writeError() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->writeError;
}

WebRequestAnswer WebRequest::answer() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answer;
}

bool WebRequest::WaitUntilDone(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(shared_->mutex);
    return shared_->finished.wait_for(lock, timeout, [&] { return shared_->done.load(std::memory_order_acquire); });
}

// The bytes a resumed download keeps: the file is cut to the offset (an attempt that ended
// mid-write may have left more) and, when a hash is asked for, read once to seed it.
static std::string KeepResumedBytes(int fd, std::uint64_t offset, std::optional<Sha256>& hash, int& writeErrno) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        writeErrno = errno;
        return fmt::format("Cannot look at the partial file: {}", std::strerror(errno));
    }
    if (static_cast<std::uint64_t>(info.st_size) < offset)
        return fmt::format("The partial file holds {} bytes, not the {} to resume from", info.st_size, offset);
    if (::ftruncate(fd, static_cast<off_t>(offset)) != 0) {
        writeErrno = errno;
        return fmt::format("Cannot cut the partial file: {}", std::strerror(errno));
    }
    if (hash) {
        std::vector<char> buffer(1 << 20);
        std::uint64_t done = 0;
        while (done < offset) {
            const ssize_t n = ::pread(fd, buffer.data(), std::min<std::uint64_t>(buffer.size(), offset - done),
                                      static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                return fmt::format("Cannot read the partial file: {}", n < 0 ? std::strerror(errno) : "it ended early");
            hash->Update(buffer.data(), static_cast<std::size_t>(n));
            done += static_cast<std::uint64_t>(n);
        }
    }
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
        writeErrno = errno;
        return fmt::format("Cannot seek in the partial file: {}", std::strerror(errno));
    }
    return {};
}

void WebRequest::Run(Shared& job) {
    Transfer& t = *job.transfer;
    if (job.options.sha256) t.hash.emplace();
    if (job.options.resume) {
        const std::uint64_t offset = job.options.resume->offset;
        if (std::string failure = KeepResumedBytes(t.fd, offset, t.hash, t.writeErrno); !failure.empty()) {
            ::close(std::exchange(t.fd, -1));
            return job.Finish(0, std::move(failure), t.writeErrno);
        }
        t.fileBytes = offset;
    }
    std::string multiFailure;
    for (;;) {
        int running = 0;
        CURLMcode mc = curl_multi_perform(t.multi, &running);
        if (mc == CURLM_OK && running > 0 && !job.abortRequested)
            mc = curl_multi_poll(t.multi, nullptr, 0, 1000, nullptr);
        if (mc != CURLM_OK) {
            multiFailure = curl_multi_strerror(mc);
            break;
        }
        if (job.abortRequested || running == 0) break;
    }

    // What the answer said stays with the request, whatever the outcome.
    {
        std::lock_guard lock(job.mutex);
        job.answer = {t.etag, t.retryAfter, t.fileBytes, t.hash ? t.hash->FinishHex() : std::string(),
                      t.exceededMaxBytes};
    }

    if (job.abortRequested) {
        ::close(std::exchange(t.fd, -1));
        if (!job.options.keepFileOnAbort) ::unlink(job.downloadFile.c_str());
        job.Finish(0, std::string(transfer_text::kAborted), 0);
        return;
    }

    CURLcode result = CURLE_OK;
    int pending = 0;
    if (CURLMsg* message = curl_multi_info_read(t.multi, &pending); message && message->msg == CURLMSG_DONE) {
        result = message->data.result;
    } else if (multiFailure.empty()) {
        multiFailure = "the transfer ended without a result";
    }

    // The body must be on the disk before anyone moves the file into place.
    int writeErrno = t.writeErrno;
    if (writeErrno == 0 && result == CURLE_OK && multiFailure.empty() && ::fsync(t.fd) != 0) writeErrno = errno;
    if (::close(std::exchange(t.fd, -1)) != 0 && writeErrno == 0 && result == CURLE_OK) writeErrno = errno;

    if (!multiFailure.empty()) return job.Finish(0, multiFailure, writeErrno);
    if (!t.bodyFailure.empty()) return job.Finish(0, t.bodyFailure, 0);
    if (t.stalled)
        return job.Finish(0,
                          fmt::format("{}: less than {} bytes a second for {} s", transfer_text::kTimeout,
                                      job.options.lowSpeedBytes, job.options.lowSpeedTime.count()),
                          0);
    if (writeErrno != 0) {
        const char* detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(CURLE_WRITE_ERROR);
        return job.Finish(0, fmt::format("{}: {}", detail, std::strerror(writeErrno)), writeErrno);
    }

    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    if (result == CURLE_OK) {
        if (code == 200 || (code == 206 && job.options.resume)) {
            MoveIntoPlace(job);
            return job.Finish(code, {}, 0);
        }
        return job.Finish(code, HttpStatusText(code, t.serverReason), 0);
    }
    long connectCode = 0;
    curl_easy_getinfo(t.easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    // A proxy that refused the tunnel gave no answer of the server's: that is a transport failure.
    const bool tunnelRefused = connectCode != 0 && (connectCode < 200 || connectCode > 299);
    if (result == CURLE_HTTP_RETURNED_ERROR && !tunnelRefused)
        return job.Finish(code, HttpStatusText(code, t.serverReason), 0);
    job.Finish(0, TransportFailureText(result, t.errorBuffer, connectCode), 0);
}

void WebRequest::RunLocalCopy(Shared& job) {
    LocalCopyResult result = CopyLocalFile(job.localSource, std::exchange(job.transfer->fd, -1),
                                           {job.abortRequested, job.received, job.total});
    if (result.removeDownload) ::unlink(job.downloadFile.c_str());
    if (result.responseCode == 200 && result.error.empty()) {
        {
            std::lock_guard lock(job.mutex);
            job.answer.fileBytes = job.received.load(std::memory_order_relaxed);
        }
        MoveIntoPlace(job);
    }
    job.Finish(result.responseCode, std::move(result.error), result.writeError);
}

void WebRequest::MoveIntoPlace(Shared& job) {
    const auto& options = job.options;
    if (options.moveTo.empty()) return;
    std::lock_guard lock(job.mutex);
    WebRequestAnswer& answer = job.answer;
    if (!options.moveOnlyWithSha256.empty() &&
        (answer.sha256 != options.moveOnlyWithSha256 ||
         (options.maxFileBytes != 0 && answer.fileBytes != options.maxFileBytes)))
        return;
    // Never over a file that is there already (unless replacing it is the point): whoever put it
    // there meant it. A failed rename
    // leaves the download where it is, for the loader to deal with as before.
    const unsigned flags = options.moveReplaces ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, job.downloadFile.c_str(), AT_FDCWD, options.moveTo.c_str(), flags) != 0) return;
    answer.moved = true;
    const auto folder = options.moveTo.has_parent_path() ? options.moveTo.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the file is in place; only the durability of its name is at stake
    ::fsync(fd);
    ::close(fd);
}

}  // namespace platform
