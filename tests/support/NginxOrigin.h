#pragma once
// NginxOrigin: the real nginx serving a published catalog tree on a free loopback port, started
// through scripts/serve-catalog (so the tests run the config people run) with a state folder of
// its own (config, pid file, access and error logs), and stopped by the fixture. The access log
// is read back so that a test can count requests and body bytes.
//
// Where nginx is not installed, Unavailable() says why, for the test's GTEST_SKIP.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testing_support {

struct OriginRequest {
    std::string method;
    std::string uri;
    int status = 0;
    std::uint64_t bodyBytes = 0;
    std::uint64_t bytesSent = 0;
    std::string range;
    std::string ifNoneMatch;
};

class NginxOrigin {
public:
    // Why no origin can be started here (nginx or the script missing); empty when it can.
    static std::optional<std::string> Unavailable();

    // Serves `root` (which must hold a catalog.json). Throws with nginx's error log when it does
    // not come up.
    explicit NginxOrigin(std::filesystem::path root);
    ~NginxOrigin();
    NginxOrigin(const NginxOrigin&) = delete;
    NginxOrigin& operator=(const NginxOrigin&) = delete;

    // Stops nginx (the port refuses connections afterwards) and starts it again on the same port.
    void Stop();
    void Start();
    bool running() const { return pid_ > 0; }

    int port() const { return port_; }
    // "http://127.0.0.1:<port>", without a trailing slash.
    std::string url() const;
    const std::filesystem::path& root() const { return root_; }

    // Every request logged so far, in order.
    std::vector<OriginRequest> Requests() const;
    // Waits (bounded) until at least `count` requests are logged; nginx writes a line just after
    // the answer leaves, so a client can be done a moment before its line is there.
    std::vector<OriginRequest> WaitForRequests(std::size_t count,
                                               std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
    // Forgets the requests logged so far.
    void ClearRequests() const;

private:
    void Spawn();

    std::filesystem::path root_;
    TempDir state_{"nginx-origin"};
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace testing_support
