#include "support/FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "support/Loopback.h"

namespace testing_support {

namespace {

constexpr std::size_t kMaxHead = 64 * 1024;

bool SendAll(int socket, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Waits until `socket` is readable or the proxy goes; false when it goes (or after `timeoutMs`).
bool WaitReadable(int socket, int stopFd, int timeoutMs = -1) {
    pollfd fds[2] = {{socket, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (::poll(fds, 2, timeoutMs) <= 0) return false;
    return (fds[1].revents & POLLIN) == 0;
}

int ConnectLoopback(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// The request head with its Connection headers replaced by "Connection: close", so that the
// server ends the connection after this one answer.
std::string OneRequestOnly(const std::string& head) {
    std::string out;
    std::size_t start = 0;
    while (start < head.size()) {
        const std::size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end - start);
        start = end + 2;
        if (line.empty()) break;
        std::string lower = line.substr(0, 11);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == "connection:") continue;
        out += line + "\r\n";
    }
    return out + "Connection: close\r\n\r\n";
}

std::string_view Reason(int code) {
    switch (code) {
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 416:
            return "Range Not Satisfiable";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Status";
    }
}

}  // namespace

FaultProxy::FaultProxy(int upstreamPort) : upstreamPort_(upstreamPort) {
    const Listener listener = ListenOnLoopback();
    listener_ = listener.socket;
    port_ = listener.port;
    stopFd_ = ::eventfd(0, EFD_CLOEXEC);
    acceptor_ = std::thread([this] { Accept(); });
}

FaultProxy::~FaultProxy() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(stopFd_, &one, sizeof(one));
    acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        connections = std::move(connections_);
    }
    for (auto& t : connections) t.join();
    ::close(listener_);
    ::close(stopFd_);
}

std::string FaultProxy::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void FaultProxy::Plan(ProxyFault fault) {
    std::lock_guard lock(mutex_);
    plan_.push_back(std::move(fault));
}

void FaultProxy::SetStanding(ProxyFault fault) {
    std::lock_guard lock(mutex_);
    standing_ = std::move(fault);
}

void FaultProxy::ReleaseStalls() { ++releases_; }

std::vector<std::string> FaultProxy::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::uint64_t FaultProxy::forwardedBodyBytes() const {
    std::lock_guard lock(mutex_);
    return forwarded_;
}

ProxyFault FaultProxy::TakeFault() {
    std::lock_guard lock(mutex_);
    if (plan_.empty()) return standing_;
    ProxyFault fault = std::move(plan_.front());
    plan_.pop_front();
    return fault;
}

void FaultProxy::Accept() {
    for (;;) {
        if (!WaitReadable(listener_, stopFd_)) return;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, client] {
            Serve(client);
            ::close(client);
        });
    }
}

void FaultProxy::Serve(int client) {
    std::string head;
    char buffer[16 * 1024];
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxHead || !WaitReadable(client, stopFd_)) return;
        const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) return;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    head.resize(head.find("\r\n\r\n") + 4);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(head);
    }
    const ProxyFault fault = TakeFault();
    if (fault.kind == ProxyFault::Kind::Answer) {
        // A body the client must not mistake for the file it asked for.
        const std::string body = "fault proxy error page " + std::to_string(fault.status) + "\n";
        std::string answer = "HTTP/1.1 " + std::to_string(fault.status) + " " + std::string(Reason(fault.status)) +
                             "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nConnection: close\r\n";
        if (!fault.retryAfter.empty()) answer += "Retry-After: " + fault.retryAfter + "\r\n";
        SendAll(client, answer + "\r\n" + body);
        return;
    }
    const int upstream = ConnectLoopback(upstreamPort_);
    if (upstream < 0) return;
    if (!SendAll(upstream, OneRequestOnly(head))) {
        ::close(upstream);
        return;
    }
    const bool limited = fault.kind == ProxyFault::Kind::CutAfter || fault.kind == ProxyFault::Kind::StallAfter;
    const auto began = std::chrono::steady_clock::now();
    std::uint64_t sent = 0;  // response bytes, head included, for the throttle
    std::uint64_t body = 0;
    bool inBody = false;
    std::string responseHead;
    for (;;) {
        if (!WaitReadable(upstream, stopFd_)) break;
        const ssize_t n = ::recv(upstream, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        std::string_view chunk(buffer, static_cast<std::size_t>(n));
        std::string_view headPart;
        if (!inBody) {
            responseHead.append(chunk);
            const auto end = responseHead.find("\r\n\r\n");
            if (end == std::string::npos) {
                if (!SendAll(client, chunk)) break;
                sent += chunk.size();
                continue;
            }
            inBody = true;
            // The part of this chunk that ends the head goes as it is; the rest is body.
            const std::size_t headBytesInChunk = chunk.size() - (responseHead.size() - (end + 4));
            headPart = chunk.substr(0, headBytesInChunk);
            chunk.remove_prefix(headBytesInChunk);
        }
        bool stop = false;
        if (limited && body + chunk.size() >= fault.bodyBytes) {
            chunk = chunk.substr(0, static_cast<std::size_t>(fault.bodyBytes - body));
            stop = true;
        }
        if (!SendAll(client, headPart) || !SendAll(client, chunk)) break;
        body += chunk.size();
        sent += headPart.size() + chunk.size();
        {
            std::lock_guard lock(mutex_);
            forwarded_ += chunk.size();
        }
        if (stop) {
            if (fault.kind == ProxyFault::Kind::StallAfter) {
                // Hold the connection open and silent until released, the client gives up, or the
                // proxy goes.
                const int releasesAtStall = releases_.load();
                while (releases_.load() == releasesAtStall) {
                    pollfd fds[2] = {{client, POLLIN, 0}, {stopFd_, POLLIN, 0}};
                    const int ready = ::poll(fds, 2, 50);
                    if (ready < 0 || (fds[1].revents & POLLIN) != 0) break;
                    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                        ::recv(client, buffer, sizeof(buffer), MSG_DONTWAIT) <= 0)
                        break;
                }
            }
            break;
        }
        if (fault.bytesPerSecond > 0) {
            // Sleep off any lead over the rate; the stop signal cuts the wait short.
            const auto due = began + std::chrono::microseconds(sent * 1'000'000 / fault.bytesPerSecond);
            const auto ahead =
                std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
            if (ahead.count() > 0) {
                pollfd stop{stopFd_, POLLIN, 0};
                if (::poll(&stop, 1, static_cast<int>(ahead.count())) > 0) break;
            }
        }
    }
    ::close(upstream);
}

}  // namespace testing_support
