#include "support/NginxOrigin.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/Files.h"

extern char** environ;

namespace testing_support {
namespace {

std::filesystem::path SourceTree() {
    if (const char* dir = std::getenv("ADDON_SOURCE_DIR")) return dir;
    return ADDON_SOURCE_TREE;
}

std::filesystem::path Script() { return SourceTree() / "scripts" / "serve-catalog"; }

std::optional<std::filesystem::path> NginxBinary() {
    for (const char* candidate : {"/usr/sbin/nginx", "/usr/bin/nginx", "/usr/local/sbin/nginx"})
        if (::access(candidate, X_OK) == 0) return std::filesystem::path(candidate);
    return std::nullopt;
}

// A port the kernel just handed out for 127.0.0.1; nginx takes it over a moment later (with
// SO_REUSEADDR, so the closed socket does not stand in the way).
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("no socket for a free port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("no free loopback port");
    }
    const int port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

std::string Unquoted(std::string value) { return value == "-" ? std::string() : value; }

}  // namespace

std::optional<std::string> NginxOrigin::Unavailable() {
    if (!NginxBinary()) return "nginx is not installed (Debian package nginx-light, see scripts/deps)";
    if (::access(Script().c_str(), X_OK) != 0) return "scripts/serve-catalog is missing at " + Script().string();
    return std::nullopt;
}

NginxOrigin::NginxOrigin(std::filesystem::path root) : root_(std::move(root)) {
    if (auto why = Unavailable()) throw std::runtime_error(*why);
    // Another program may take the port between the probe and nginx's bind: try a few.
    std::string lastError;
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = FreeLoopbackPort();
        try {
            Spawn();
            return;
        } catch (const std::exception& e) {
            lastError = e.what();
        }
    }
    throw std::runtime_error("nginx did not come up: " + lastError);
}

NginxOrigin::~NginxOrigin() { Stop(); }

std::string NginxOrigin::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void NginxOrigin::Start() {
    if (pid_ <= 0) Spawn();
}

void NginxOrigin::Spawn() {
    const auto pidFile = state_ / "nginx.pid";
    std::error_code ec;
    std::filesystem::remove(pidFile, ec);
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) throw std::runtime_error("inotify is not available");
    ::inotify_add_watch(watch, state_.path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);

    const std::string script = Script().string(), rootText = root_.string(), portText = std::to_string(port_),
                      stateText = state_.path().string();
    std::vector<char*> argv = {const_cast<char*>(script.c_str()),
                               const_cast<char*>(rootText.c_str()),
                               const_cast<char*>("--port"),
                               const_cast<char*>(portText.c_str()),
                               const_cast<char*>("--state"),
                               const_cast<char*>(stateText.c_str()),
                               nullptr};
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    environment.emplace_back("SERVE_CATALOG_EXEC=1");  // the script becomes nginx: its pid is nginx's
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const auto scriptLog = (state_ / "serve-catalog.log").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, scriptLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, script.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ::close(watch);
        throw std::runtime_error("cannot start " + script);
    }
    const int exitWatch = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));

    // nginx writes its pid file once its listening socket is bound, so from then on a connection
    // waits in the backlog rather than being refused.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool ready = false, exited = false;
    while (!ready && !exited && std::chrono::steady_clock::now() < deadline) {
        if (!ReadFile(pidFile).empty()) {
            ready = true;
            break;
        }
        pollfd fds[2] = {{watch, POLLIN, 0}, {exitWatch, POLLIN, 0}};
        ::poll(fds, exitWatch >= 0 ? 2 : 1, 200);
        if (fds[0].revents & POLLIN) {
            char buffer[4096];
            while (::read(watch, buffer, sizeof(buffer)) > 0) {
            }
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) exited = true;
    }
    ::close(watch);
    if (exitWatch >= 0) ::close(exitWatch);
    if (!ready) {
        if (!exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        throw std::runtime_error("port " + portText + ": " + ReadFile(state_ / "error.log") + ReadFile(scriptLog));
    }
    pid_ = pid;
}

void NginxOrigin::Stop() {
    if (pid_ <= 0) return;
    // TERM is nginx's fast shutdown: open connections are closed rather than drained.
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::vector<OriginRequest> NginxOrigin::Requests() const {
    std::vector<OriginRequest> requests;
    std::ifstream in(state_ / "access.log");
    for (std::string line; std::getline(in, line);) {
        const auto fields = SplitTabs(line);
        if (fields.size() < 8) continue;  // a line still being written
        OriginRequest r;
        r.method = fields[1];
        r.uri = fields[2];
        r.status = std::atoi(fields[3].c_str());
        r.bodyBytes = std::strtoull(fields[4].c_str(), nullptr, 10);
        r.bytesSent = std::strtoull(fields[5].c_str(), nullptr, 10);
        r.range = Unquoted(fields[6]);
        r.ifNoneMatch = Unquoted(fields[7]);
        requests.push_back(std::move(r));
    }
    return requests;
}

std::vector<OriginRequest> NginxOrigin::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch >= 0) ::inotify_add_watch(watch, state_.path().c_str(), IN_MODIFY | IN_CREATE);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto requests = Requests();
    while (requests.size() < count && std::chrono::steady_clock::now() < deadline) {
        pollfd fd{watch, POLLIN, 0};
        ::poll(&fd, watch >= 0 ? 1 : 0, 100);
        char buffer[4096];
        while (watch >= 0 && ::read(watch, buffer, sizeof(buffer)) > 0) {
        }
        requests = Requests();
    }
    if (watch >= 0) ::close(watch);
    return requests;
}

void NginxOrigin::ClearRequests() const {
    // nginx keeps the log open and appends: cutting it to nothing keeps its handle valid.
    std::filesystem::resize_file(state_ / "access.log", 0);
}

}  // namespace testing_support
