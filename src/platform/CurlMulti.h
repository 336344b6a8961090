#pragma once
// CurlMulti: one libcurl multi handle and the worker thread that drives it, shared by every
// transfer to the catalog origin, so that they reuse connections (and multiplex over HTTP/2 where
// the origin speaks it) and a few run at once instead of one thread per file.
//
// A transfer is a GET whose body is handed over piece by piece as it arrives: the caller checks it
// (its hash, its size cap) and writes it where it belongs, so that nothing is read twice.
//
// Threading:
// 1. Start and Cancel may be called from any thread; the transfer itself and every callback of
//    CurlGet (onHeader, onBody, onDone) run on the multi handle's worker thread, one at a time.
// 2. The callers and the worker share only the queues of new and cancelled transfers (under a
//    mutex); the worker is woken with curl_multi_wakeup.
// 3. Results go back through onDone on the worker thread: a caller that needs them on the main
//    thread hands them over itself (the engine's hand-off primitive). The destructor cancels what
//    is still running (each gets onDone with kAborted) and waits for the worker.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CurlGetResult {
    // 0 when no HTTP answer came (see error).
    long status = 0;
    // Empty on a transfer that ended with an HTTP answer and whose body every onBody took; else
    // what went wrong, worded as CurlErrors.h words transport failures ("Request aborted" for a
    // cancelled one or one whose onBody said stop).
    std::string error;
    std::uint64_t bodyBytes = 0;
    // The time of the whole transfer, and whether its connection was a reused one.
    double seconds = 0;
    bool reusedConnection = false;
};

struct CurlGet {
    std::string url;
    // Extra request header lines ("If-None-Match: \"abc\"").
    std::vector<std::string> headers;
    // Answer header lines (name and value, trimmed), before the body.
    std::function<void(std::string_view name, std::string_view value)> onHeader;
    // A piece of the body; false stops the transfer (it ends with kAborted).
    std::function<bool(std::string_view piece)> onBody;
    // Exactly once per started transfer.
    std::function<void(const CurlGetResult&)> onDone;
    // Longest time the transfer may take, and the longest it may go without a byte; 0 sets none.
    long timeoutMs = 0;
    long lowSpeedSeconds = 0;
};

struct CurlMultiOptions {
    // Transfers that run at once; more wait their turn in order.
    long maxTransfers = 8;
    // Connections to one host at once (HTTP/2 multiplexes over fewer).
    long maxPerHost = 8;
    // Answer bodies in gzip are unpacked (the origin keeps precompressed JSON).
    bool acceptEncoding = true;
};

class CurlMulti {
public:
    using TransferId = std::uint64_t;

    explicit CurlMulti(CurlMultiOptions options = {});
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // Queues the transfer; it runs as soon as a place is free. A URL other than http(s) raises
    // engine::ArgumentError naming it, and nothing is queued.
    TransferId Start(CurlGet get);
    // Stops a transfer that has not ended; its onDone then reports kAborted. An ended or unknown
    // one is left alone.
    void Cancel(TransferId id);
    // Stops every transfer queued or running now (quitting while a sync waits on a slow origin).
    void CancelAll();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
