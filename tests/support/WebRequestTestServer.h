#pragma once
// Servers on 127.0.0.1 for the web request and loader tests: an HTTP server with a few fixed
// answers, and a raw socket server for faults that a well-behaved server cannot make.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/Loopback.h"

namespace testing_support {

inline constexpr auto kDeadline = std::chrono::seconds(20);

// Set once, waited for with a deadline.
class Flag {
public:
    void Set() {
        {
            std::lock_guard lock(mutex_);
            set_ = true;
        }
        cv_.notify_all();
    }
    bool Wait(std::chrono::milliseconds timeout = kDeadline) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, timeout, [&] { return set_; });
    }
    bool IsSet() {
        std::lock_guard lock(mutex_);
        return set_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool set_ = false;
};

// Counts finished requests (WebRequestOptions::onFinished) so tests can wait for the worker.
class FinishCounter {
public:
    void Notify() {
        {
            std::lock_guard lock(mutex_);
            ++count_;
        }
        cv_.notify_all();
    }
    bool WaitFor(int count, std::chrono::milliseconds timeout = kDeadline) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, timeout, [&] { return count_ >= count; });
    }
    int count() {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int count_ = 0;
};

inline std::string PatternBody(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return body;
}

// A small HTTP/1.1 server on raw sockets, one thread per connection, one request per connection.
// GET /assets/<name> answers a registered body; /status/<code> answers that code; /slow sends half
// of its body and then holds until released (or the server goes); /redirect/<name> points to
// /assets/<name>; /loop redirects to itself; /to-local-file redirects to file:///etc/passwd.
class HttpServer {
public:
    static constexpr std::size_t kSlowSize = 1 << 20;

    HttpServer() {
        const auto listener = testing_support::ListenOnLoopback(64);
        listener_ = listener.socket;
        port_ = listener.port;
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~HttpServer() {
        release_.Set();
        ::shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        ::close(listener_);
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(mutex_);
            for (const int c : clients_) ::shutdown(c, SHUT_RDWR);
            connections = std::move(connections_);
        }
        for (auto& t : connections) t.join();
    }

    void AddFile(const std::string& name, std::string body) {
        std::lock_guard lock(mutex_);
        files_[name] = std::move(body);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    void ReleaseSlow() { release_.Set(); }

    Flag slowStarted;

private:
    void Accept() {
        for (;;) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            std::lock_guard lock(mutex_);
            clients_.push_back(client);
            connections_.emplace_back([this, client] {
                Serve(client);
                std::lock_guard inner(mutex_);
                std::erase(clients_, client);
                ::close(client);
            });
        }
    }

    static bool SendAll(int client, std::string_view data) {
        while (!data.empty()) {
            const ssize_t n = ::send(client, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    static std::string Head(int code, std::string_view reason, std::size_t length, const std::string& extra = {}) {
        return "HTTP/1.1 " + std::to_string(code) + " " + std::string(reason) +
               "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n" + extra + "\r\n";
    }

    static std::string_view Reason(int code) {
        switch (code) {
            case 200:
                return "OK";
            case 204:
                return "No Content";
            case 302:
                return "Found";
            case 403:
                return "Forbidden";
            case 404:
                return "Not Found";
            case 500:
                return "Internal Server Error";
            default:
                return "Whatever";
        }
    }

    void Serve(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const auto first = request.find(' ');
        const auto second = request.find(' ', first + 1);
        const std::string path = request.substr(first + 1, second - first - 1);
        auto redirect = [&](const std::string& to) {
            SendAll(client, Head(302, "Found", 0, "Location: " + to + "\r\n"));
        };
        if (path.starts_with("/assets/")) {
            std::string body;
            bool found = false;
            {
                std::lock_guard lock(mutex_);
                if (auto it = files_.find(path.substr(8)); it != files_.end()) {
                    body = it->second;
                    found = true;
                }
            }
            if (!found) body = "no such file";
            SendAll(client, Head(found ? 200 : 404, found ? "OK" : "Not Found", body.size()) + body);
        } else if (path.starts_with("/status/")) {
            const int code = std::atoi(path.c_str() + 8);
            const std::string body = code == 204 ? "" : "status body";
            SendAll(client, Head(code, Reason(code), body.size()) + body);
        } else if (path.starts_with("/redirect/")) {
            redirect("/assets/" + path.substr(10));
        } else if (path.starts_with("/loop")) {
            redirect("/loop");
        } else if (path == "/to-local-file") {
            redirect("file:///etc/passwd");
        } else if (path.starts_with("/slow")) {
            const std::string half = PatternBody(kSlowSize / 2);
            if (!SendAll(client, Head(200, "OK", kSlowSize) + half)) return;
            slowStarted.Set();
            release_.Wait();  // the rest is held back until the test is done with it
            SendAll(client, half);
        } else {
            SendAll(client, Head(404, "Not Found", 0));
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::vector<int> clients_;
    std::vector<std::thread> connections_;
    Flag release_;
    std::thread acceptor_;
};

// One listening socket; each connection gets the behaviour it was made with.
class RawServer {
public:
    enum class Behaviour {
        CloseWithoutReply,   // read the request, then close
        ResetInBody,         // headers with a length, half of the body, then a reset
        GarbageToHandshake,  // answer a TLS hello with plain text
        ProxyBadGateway,     // answer a CONNECT with 502
        Silent,              // read the request and never answer (until the test ends)
    };

    explicit RawServer(Behaviour behaviour) : behaviour_(behaviour) {
        const auto listener = testing_support::ListenOnLoopback(8);
        listener_ = listener.socket;
        port_ = listener.port;
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        done_.Set();
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    int port() const { return port_; }
    std::string Url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/file.bin";
    }

    // A port with nothing listening on it: bound once, then let go.
    static int RefusedPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        return ntohs(address.sin_port);
    }

private:
    void Serve() {
        for (;;) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            Handle(client);
            if (done_.IsSet()) return;
        }
    }

    static void ReadRequest(int client, bool wholeHeaders) {
        std::string got;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) return;
            got.append(buffer, static_cast<std::size_t>(n));
            if (!wholeHeaders || got.find("\r\n\r\n") != std::string::npos) return;
        }
    }

    static void SendAll(int client, const std::string& text) { ::send(client, text.data(), text.size(), MSG_NOSIGNAL); }

    void Handle(int client) {
        switch (behaviour_) {
            case Behaviour::CloseWithoutReply:
                ReadRequest(client, true);
                break;
            case Behaviour::ResetInBody: {
                ReadRequest(client, true);
                SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + PatternBody(50000));
                linger hard{1, 0};  // close with a reset, not an orderly end
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
                break;
            }
            case Behaviour::GarbageToHandshake:
                ReadRequest(client, false);
                SendAll(client, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
                break;
            case Behaviour::ProxyBadGateway:
                ReadRequest(client, true);
                SendAll(client, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
                break;
            case Behaviour::Silent:
                ReadRequest(client, true);
                done_.Wait();
                break;
        }
        ::close(client);
    }

    Behaviour behaviour_;
    int listener_ = -1;
    int port_ = 0;
    Flag done_;
    std::thread thread_;
};

}  // namespace testing_support
