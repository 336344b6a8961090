#include "platform/CurlMulti.h"

#include <curl/curl.h>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Errors.h"
#include "platform/CurlErrors.h"

namespace platform {
namespace {

constexpr long kBufferSize = 256L << 10;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// One transfer on the worker: the request, its easy handle and what its callbacks gather.
struct Running {
    CurlMulti::TransferId id = 0;
    CurlGet get;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool stoppedByBody = false;
    bool cancelled = false;
    std::uint64_t bodyBytes = 0;

    ~Running() {
        curl_slist_free_all(headers);
        if (easy != nullptr) curl_easy_cleanup(easy);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& r = *static_cast<Running*>(self);
        const size_t bytes = size * count;
        if (r.cancelled) return 0;
        r.bodyBytes += bytes;
        if (r.get.onBody && !r.get.onBody(std::string_view(data, bytes))) {
            r.stoppedByBody = true;
            return 0;
        }
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& r = *static_cast<Running*>(self);
        const size_t bytes = size * count;
        std::string_view line(data, bytes);
        // A redirect or a 100 Continue starts a new header block; only the last one's lines matter
        // to callers, and they see them all in order.
        const auto colon = line.find(':');
        if (r.get.onHeader && colon != std::string_view::npos)
            r.get.onHeader(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        return bytes;
    }
};

struct CurlMulti::State {
    CurlMultiOptions options;
    CURLM* multi = nullptr;
    std::mutex mutex;
    // Under mutex: what callers asked for since the worker last looked.
    std::deque<std::unique_ptr<Running>> queued;
    std::vector<TransferId> cancels;
    bool cancelAll = false;
    bool stopping = false;
    TransferId nextId = 1;
    // Worker only.
    std::map<TransferId, std::unique_ptr<Running>> running;
    std::deque<std::unique_ptr<Running>> waiting;
    std::thread worker;

    void Run();
    void Begin(std::unique_ptr<Running> transfer);
    void End(Running& r, CURLcode code);
};

void CurlMulti::State::Begin(std::unique_ptr<Running> transfer) {
    Running& r = *transfer;
    r.easy = curl_easy_init();
    if (r.easy == nullptr) {
        CurlGetResult result;
        result.error = "The transfer cannot be set up (libcurl gave no handle)";
        if (r.get.onDone) r.get.onDone(result);
        return;
    }
    CURL* e = r.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.get.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The origin on this machine is never reached through a proxy of the environment.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kBufferSize);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Running::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Running::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_2TLS);
    // Wait for a connection that can multiplex rather than open another beside it.
    curl_easy_setopt(e, CURLOPT_PIPEWAIT, 1L);
    if (options.acceptEncoding) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    if (r.get.timeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.get.timeoutMs);
    if (r.get.lowSpeedSeconds > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, r.get.lowSpeedSeconds);
    }
    for (const auto& line : r.get.headers) r.headers = curl_slist_append(r.headers, line.c_str());
    if (r.headers != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.headers);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &r);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        End(r, CURLE_FAILED_INIT);
        return;
    }
    running.emplace(r.id, std::move(transfer));
}

void CurlMulti::State::End(Running& r, CURLcode code) {
    CurlGetResult result;
    result.bodyBytes = r.bodyBytes;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &result.status);
    curl_off_t micros = 0;
    curl_easy_getinfo(r.easy, CURLINFO_TOTAL_TIME_T, &micros);
    result.seconds = static_cast<double>(micros) / 1e6;
    long connects = 0;
    curl_easy_getinfo(r.easy, CURLINFO_NUM_CONNECTS, &connects);
    result.reusedConnection = connects == 0;
    if (r.cancelled || r.stoppedByBody) {
        result.error = std::string(transfer_text::kAborted);
    } else if (code != CURLE_OK) {
        result.error = TransportFailureText(code, r.errorBuffer, 0);
        if (result.error.empty()) result.error = curl_easy_strerror(code);
    }
    if (r.get.onDone) r.get.onDone(result);
}

void CurlMulti::State::Run() {
    for (;;) {
        std::deque<std::unique_ptr<Running>> fresh;
        std::vector<TransferId> toCancel;
        bool stop = false;
        {
            std::lock_guard lock(mutex);
            fresh.swap(queued);
            toCancel.swap(cancels);
            stop = stopping || std::exchange(cancelAll, false);
        }
        for (auto& transfer : fresh) waiting.push_back(std::move(transfer));
        if (stop) {
            for (auto& [id, r] : running) r->cancelled = true;
            for (auto& r : waiting) r->cancelled = true;
        }
        for (TransferId id : toCancel) {
            if (auto it = running.find(id); it != running.end()) it->second->cancelled = true;
            for (auto& r : waiting)
                if (r->id == id) r->cancelled = true;
        }
        // Cancelled transfers end at once, whether they had started or not.
        for (auto it = running.begin(); it != running.end();) {
            if (it->second->cancelled) {
                curl_multi_remove_handle(multi, it->second->easy);
                End(*it->second, CURLE_ABORTED_BY_CALLBACK);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = waiting.begin(); it != waiting.end();) {
            if ((*it)->cancelled) {
                CurlGetResult result;
                result.error = std::string(transfer_text::kAborted);
                if ((*it)->get.onDone) (*it)->get.onDone(result);
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        if (stop) {
            std::lock_guard lock(mutex);
            if (stopping) return;
            continue;
        }
        while (!waiting.empty() && static_cast<long>(running.size()) < options.maxTransfers) {
            auto next = std::move(waiting.front());
            waiting.pop_front();
            Begin(std::move(next));
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Running* r = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &r);
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            auto owned = std::move(running.at(r->id));
            running.erase(r->id);
            End(*owned, code);
        }
        if (!waiting.empty() && static_cast<long>(running.size()) < options.maxTransfers) continue;
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

CurlMulti::CurlMulti(CurlMultiOptions options) : state_(std::make_shared<State>()) {
    InitCurlOnce();
    if (options.maxTransfers < 1) options.maxTransfers = 1;
    if (options.maxPerHost < 1) options.maxPerHost = 1;
    state_->options = options;
    state_->multi = curl_multi_init();
    if (state_->multi == nullptr) throw std::runtime_error("libcurl gave no multi handle");
    curl_multi_setopt(state_->multi, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    curl_multi_setopt(state_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, options.maxPerHost);
    curl_multi_setopt(state_->multi, CURLMOPT_MAXCONNECTS, options.maxPerHost * 2);
    state_->worker = std::thread([state = state_] { state->Run(); });
}

CurlMulti::~CurlMulti() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    curl_multi_wakeup(state_->multi);
    state_->worker.join();
    curl_multi_cleanup(state_->multi);
}

CurlMulti::TransferId CurlMulti::Start(CurlGet get) {
    if (!(get.url.starts_with("http://") || get.url.starts_with("https://")))
        throw engine::ArgumentError("The origin location \"" + get.url + "\" is not an http:// or https:// URL");
    auto transfer = std::make_unique<Running>();
    transfer->get = std::move(get);
    TransferId id = 0;
    {
        std::lock_guard lock(state_->mutex);
        id = state_->nextId++;
        transfer->id = id;
        state_->queued.push_back(std::move(transfer));
    }
    curl_multi_wakeup(state_->multi);
    return id;
}

void CurlMulti::CancelAll() {
    {
        std::lock_guard lock(state_->mutex);
        state_->cancelAll = true;
    }
    curl_multi_wakeup(state_->multi);
}

void CurlMulti::Cancel(TransferId id) {
    {
        std::lock_guard lock(state_->mutex);
        state_->cancels.push_back(id);
    }
    curl_multi_wakeup(state_->multi);
}

}  // namespace platform
