#include "platform/WebRequest.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Errors.h"
#include "platform/CurlErrors.h"
#include "platform/FileErrors.h"

namespace platform {
namespace {

// Large reads and writes keep a local copy close to what cp manages.
constexpr long kBufferSize = 1L << 20;
constexpr int kMaxRedirects = 10;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlHandle {
    CURLU* handle = curl_url();
    ~UrlHandle() { curl_url_cleanup(handle); }
    std::string Get(CURLUPart part, unsigned flags = 0) const {
        char* value = nullptr;
        if (curl_url_get(handle, part, &value, flags) != CURLUE_OK || value == nullptr) return {};
        std::string out(value);
        curl_free(value);
        return out;
    }
};

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

struct WebRequest::Transfer {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    int fd = -1;
    int writeErrno = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string serverReason;
    Shared* shared = nullptr;

    ~Transfer() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (fd >= 0) ::close(fd);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (t.shared->abortRequested.load(std::memory_order_relaxed)) return 0;
        size_t written = 0;
        while (written < bytes) {
            const ssize_t n = ::write(t.fd, data + written, bytes - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                t.writeErrno = errno;
                return 0;
            }
            written += static_cast<size_t>(n);
        }
        t.shared->received.fetch_add(bytes, std::memory_order_relaxed);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        // "HTTP/1.1 404 Not Found": the reason is whatever follows the code.
        if (line.starts_with("HTTP/")) {
            t.serverReason.clear();
            const auto first = line.find(' ');
            const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
            if (second != std::string_view::npos) {
                auto reason = line.substr(second + 1);
                while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) reason.remove_suffix(1);
                t.serverReason = std::string(reason);
            }
        }
        return size * count;
    }

    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
        auto& t = *static_cast<Transfer*>(self);
        if (downloadTotal > 0) t.shared->total.store(static_cast<std::uint64_t>(downloadTotal), std::memory_order_relaxed);
        return t.shared->abortRequested.load(std::memory_order_relaxed) ? 1 : 0;
    }
};

WebRequest::WebRequest(std::string url, std::filesystem::path downloadFile, WebRequestOptions options)
    : url_(std::move(url)), downloadFile_(std::move(downloadFile)), options_(std::move(options)),
      shared_(std::make_unique<Shared>()) {
    InitCurlOnce();
    UrlHandle parsed;
    if (parsed.handle == nullptr) throw engine::HttpRequestError("Cannot create a web request: out of memory");
    if (url_.empty() || curl_url_set(parsed.handle, CURLUPART_URL, url_.c_str(), 0) != CURLUE_OK) {
        throw engine::ArgumentError(fmt::format("\"{}\" is not a valid URL", url_));
    }
    const std::string scheme = LowerCase(parsed.Get(CURLUPART_SCHEME));
    if (scheme != "file" && scheme != "http" && scheme != "https") {
        throw engine::ArgumentError(
            fmt::format("The URL \"{}\" uses the scheme \"{}\"; only file, http and https are supported", url_, scheme));
    }
    isFileUrl_ = scheme == "file";
    if (isFileUrl_) localSource_ = parsed.Get(CURLUPART_PATH, CURLU_URLDECODE);
    if (downloadFile_.empty()) throw engine::ArgumentError(fmt::format("The request for \"{}\" has no download file", url_));
}

WebRequest::~WebRequest() {
    if (worker_.joinable()) {
        shared_->abortRequested = true;
        WakeWorker();
        worker_.join();
    }
}

void WebRequest::Send() {
    if (sent_) throw engine::InvalidOperationError(fmt::format("The request for \"{}\" has been sent already", url_));
    const int fd = ::open(downloadFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) ThrowFileError(errno, "create", downloadFile_);
    auto transfer = std::make_unique<Transfer>();
    transfer->fd = fd;
    transfer->shared = shared_.get();
    auto fail = [&](std::string_view why) {
        transfer.reset();  // closes the file
        ::unlink(downloadFile_.c_str());
        throw engine::HttpRequestError(fmt::format("Cannot start the request for \"{}\": {}", url_, why));
    };
    if (isFileUrl_) {
        transfer_ = std::move(transfer);
        StartWorker([this] { RunLocalCopy(); });
        return;
    }
    transfer->easy = curl_easy_init();
    transfer->multi = curl_multi_init();
    if (!transfer->easy || !transfer->multi) fail("libcurl could not make its handles");

    CURL* e = transfer->easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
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
    if (!options_.proxy.empty()) curl_easy_setopt(e, CURLOPT_PROXY, options_.proxy.c_str());
    if (options_.timeout.count() > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    if (curl_multi_add_handle(transfer->multi, e) != CURLM_OK) fail("libcurl refused the transfer");

    transfer_ = std::move(transfer);
    StartWorker([this] { Run(); });
}

void WebRequest::StartWorker(std::function<void()> body) {
    try {
        worker_ = std::thread(std::move(body));
    } catch (const std::system_error& error) {
        transfer_.reset();
        ::unlink(downloadFile_.c_str());
        throw engine::HttpRequestError(fmt::format("Cannot start the request for \"{}\": {}", url_, error.what()));
    }
    sent_ = true;
}

void WebRequest::WakeWorker() {
    if (transfer_ && transfer_->multi) curl_multi_wakeup(transfer_->multi);
}

void WebRequest::Abort() {
    if (!worker_.joinable()) return;
    shared_->abortRequested = true;
    WakeWorker();
    worker_.join();
}

float WebRequest::downloadProgress() const {
    if (isDone()) {
        std::lock_guard lock(shared_->mutex);
        if (shared_->responseCode == 200 && shared_->error.empty()) return 1.0f;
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

bool WebRequest::WaitUntilDone(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(shared_->mutex);
    return shared_->finished.wait_for(lock, timeout, [&] { return shared_->done.load(std::memory_order_acquire); });
}

void WebRequest::Finish(long code, std::string error, int writeError) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->responseCode = code;
        shared_->error = std::move(error);
        shared_->writeError = writeError;
        shared_->done.store(true, std::memory_order_release);
    }
    shared_->finished.notify_all();
    if (options_.onFinished) options_.onFinished();
}

void WebRequest::Run() {
    Transfer& t = *transfer_;
    std::string multiFailure;
    for (;;) {
        int running = 0;
        CURLMcode mc = curl_multi_perform(t.multi, &running);
        if (mc == CURLM_OK && running > 0 && !shared_->abortRequested) mc = curl_multi_poll(t.multi, nullptr, 0, 1000, nullptr);
        if (mc != CURLM_OK) {
            multiFailure = curl_multi_strerror(mc);
            break;
        }
        if (shared_->abortRequested || running == 0) break;
    }

    if (shared_->abortRequested) {
        ::close(std::exchange(t.fd, -1));
        ::unlink(downloadFile_.c_str());
        Finish(0, std::string(transfer_text::kAborted), 0);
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

    if (!multiFailure.empty()) return Finish(0, multiFailure, writeErrno);
    if (writeErrno != 0) {
        const char* detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(CURLE_WRITE_ERROR);
        return Finish(0, fmt::format("{}: {}", detail, std::strerror(writeErrno)), writeErrno);
    }

    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    if (result == CURLE_OK) {
        if (isFileUrl_ || code == 200) return Finish(200, {}, 0);
        return Finish(code, HttpStatusText(code, t.serverReason), 0);
    }
    long connectCode = 0;
    curl_easy_getinfo(t.easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    // A proxy that refused the tunnel gave no answer of the server's: that is a transport failure.
    const bool tunnelRefused = connectCode != 0 && (connectCode < 200 || connectCode > 299);
    if (result == CURLE_HTTP_RETURNED_ERROR && !tunnelRefused) return Finish(code, HttpStatusText(code, t.serverReason), 0);
    if (isFileUrl_ && result == CURLE_FILE_COULDNT_READ_FILE) {
        struct stat info {};
        if (::stat(localSource_.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
            return Finish(404, fmt::format("Cannot find the file \"{}\"", localSource_.string()), 0);
        }
        const int why = ::access(localSource_.c_str(), R_OK) != 0 ? errno : EISDIR;
        return Finish(403, fmt::format("Cannot read the file \"{}\": {}", localSource_.string(), std::strerror(why)), 0);
    }
    Finish(0, TransportFailureText(result, t.errorBuffer, connectCode), 0);
}

void WebRequest::RunLocalCopy() {
    Transfer& t = *transfer_;
    const int source = ::open(localSource_.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (source < 0 || ::fstat(source, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int why = source < 0 ? errno : EISDIR;
        if (source >= 0) ::close(source);
        ::close(std::exchange(t.fd, -1));
        ::unlink(downloadFile_.c_str());
        if (why == ENOENT || why == ENOTDIR) return Finish(404, fmt::format("Cannot find the file \"{}\"", localSource_.string()), 0);
        return Finish(403, fmt::format("Cannot read the file \"{}\": {}", localSource_.string(), std::strerror(why)), 0);
    }
    shared_->total.store(static_cast<std::uint64_t>(info.st_size), std::memory_order_relaxed);

    // Chunks keep the progress moving and let an abort stop the copy between two of them.
    constexpr std::size_t kChunk = 8 << 20;
    bool inKernel = true;
    std::vector<char> buffer;
    int writeErrno = 0, readErrno = 0;
    for (;;) {
        if (shared_->abortRequested.load(std::memory_order_relaxed)) break;
        ssize_t n = -1;
        if (inKernel) {
            n = ::copy_file_range(source, nullptr, t.fd, nullptr, kChunk, 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;  // not between these two file systems: copy through a buffer
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                writeErrno = errno;  // the kernel copy reports both sides; reading a regular file rarely fails
                break;
            }
        } else {
            if (buffer.empty()) buffer.resize(kBufferSize);
            n = ::read(source, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                readErrno = errno;
                break;
            }
            for (ssize_t written = 0; written < n && writeErrno == 0;) {
                const ssize_t w = ::write(t.fd, buffer.data() + written, static_cast<std::size_t>(n - written));
                if (w < 0 && errno == EINTR) continue;
                if (w < 0) writeErrno = errno;
                else written += w;
            }
            if (writeErrno != 0) break;
        }
        if (n == 0) break;
        shared_->received.fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
    }
    ::close(source);

    if (shared_->abortRequested) {
        ::close(std::exchange(t.fd, -1));
        ::unlink(downloadFile_.c_str());
        return Finish(0, std::string(transfer_text::kAborted), 0);
    }
    // The body must be on the disk before anyone moves the file into place.
    if (writeErrno == 0 && readErrno == 0 && ::fsync(t.fd) != 0) writeErrno = errno;
    if (::close(std::exchange(t.fd, -1)) != 0 && writeErrno == 0) writeErrno = errno;
    if (writeErrno != 0)
        return Finish(0, fmt::format("{}: {}", curl_easy_strerror(CURLE_WRITE_ERROR), std::strerror(writeErrno)), writeErrno);
    if (readErrno != 0)
        return Finish(403, fmt::format("Cannot read the file \"{}\": {}", localSource_.string(), std::strerror(readErrno)), 0);
    Finish(200, {}, 0);
}

}  // namespace platform
