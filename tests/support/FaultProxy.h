#pragma once
// FaultProxy: a TCP proxy on 127.0.0.1 in front of a test's HTTP server (the nginx fixture, or any
// server on loopback) that misbehaves on demand, so that the transfer tests can meet the networks
// users have: it cuts a response after some body bytes, stalls it, slows it down, or answers a
// chosen status itself (with a Retry-After if asked). Each connection carries one request (the
// proxy asks the server to close after its answer), and each takes the next planned fault in
// order; with the plan used up, a connection gets the standing fault (pass-through unless set).
//
// Threading:
// 1. The test's thread plans faults and reads what was seen; one thread accepts, and one thread
//    serves each connection.
// 2. The plan, the standing fault and the record of requests are guarded by one mutex.
// 3. Nothing reaches app code. The destructor (or ReleaseStalls) ends stalled connections; the
//    destructor ends every connection and joins every thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

struct ProxyFault {
    enum class Kind {
        PassThrough,  // forward both ways untouched
        CutAfter,     // forward `bodyBytes` of the response body, then close the connection
        StallAfter,   // forward `bodyBytes` of the response body, then send nothing more
        Answer,       // answer `status` without asking the server
    };
    Kind kind = Kind::PassThrough;
    std::uint64_t bodyBytes = 0;
    int status = 0;
    // Answer: the value of a Retry-After header, none when empty.
    std::string retryAfter;
    // Forwarded response bytes a second; 0 sets no limit. Applies to every kind that forwards.
    std::uint64_t bytesPerSecond = 0;

    static ProxyFault PassThrough() { return {}; }
    static ProxyFault CutAfter(std::uint64_t bytes) { return {Kind::CutAfter, bytes, 0, {}, 0}; }
    static ProxyFault StallAfter(std::uint64_t bytes) { return {Kind::StallAfter, bytes, 0, {}, 0}; }
    static ProxyFault Answer(int code, std::string retryAfterValue = {}) {
        return {Kind::Answer, 0, code, std::move(retryAfterValue), 0};
    }
    static ProxyFault Throttled(std::uint64_t rate) { return {Kind::PassThrough, 0, 0, {}, rate}; }
};

class FaultProxy {
public:
    explicit FaultProxy(int upstreamPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port><path>"; `path` starts with '/'.
    std::string Url(std::string_view path) const;

    // The next connection not yet planned behaves as `fault`.
    void Plan(ProxyFault fault);
    // How a connection behaves once the plan is used up.
    void SetStanding(ProxyFault fault);
    // Closes the connections that are stalled now; later stalls stall again.
    void ReleaseStalls();

    // The request heads seen so far, oldest first (request line and headers, as the client sent
    // them), for checks on Range and If-Range.
    std::vector<std::string> requests() const;
    // Response body bytes forwarded to clients so far, all connections together.
    std::uint64_t forwardedBodyBytes() const;

private:
    void Accept();
    void Serve(int client);
    ProxyFault TakeFault();

    int upstreamPort_;
    int listener_ = -1;
    int port_ = 0;
    // Becomes readable once, when the proxy goes, and wakes every connection's poll.
    int stopFd_ = -1;
    // Raised by ReleaseStalls; a stall ends when it sees a value other than the one it began with.
    std::atomic<int> releases_{0};
    mutable std::mutex mutex_;
    std::deque<ProxyFault> plan_;
    ProxyFault standing_;
    std::vector<std::string> requests_;
    std::uint64_t forwarded_ = 0;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testing_support
