// Throughput of the loader chain against cp and curl, with the frame loop running at 60 frames per
// second on the real clock. Prints a table; see README.md for the last figures.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "NoAnalytics.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Logger.h"
#include "loading/FileLoader.h"
#include "platform/AppFolders.h"

// POSIX leaves this declaration to the program; Spawn passes it on so that the tools inherit the
// benchmark's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 256 * 2^20 = 268,435,456 bytes; both the size of the file that main writes and the numerator in
// MiBps.
constexpr std::size_t kSize = 256u << 20;
constexpr int kRuns = 3;

// Errors go to stderr, which keeps them out of the table printed on stdout.
class QuietLog final : public engine::Logger {
public:
    void Info(std::string_view) override {}
    // A string_view need not end in a null, so the length is passed along with the pointer.
    void Error(std::string_view m) override { std::fprintf(stderr, "error: %.*s\n", int(m.size()), m.data()); }
    void Exception(std::exception_ptr e, std::string_view) override {
        std::fprintf(stderr, "exception: %s\n", engine::DescribeException(e).c_str());
    }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs a program to its end and returns its wall time in seconds, process start and exit included.
// posix_spawn does not search PATH, so args[0] has to be a full path.
double Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    // These pointers reach into the strings of args, which must stay unchanged until the spawn;
    // the null added below ends the array.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto took = Clock::now() - start;
    // A tool that fails early would give a very short time, and std::min in main would keep it as
    // the best, so the whole benchmark stops instead.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return Seconds(took);
}

// Serves one file to every GET, with sendfile, one thread per connection.
class FileServer {
public:
    explicit FileServer(fs::path file) : file_(std::move(file)) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays zero, so the kernel picks a free one at bind; getsockname then reads it
        // back for base().
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener_, 16);
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            for (;;) {
                const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                // This is how the accept thread ends: the destructor shuts the listener down and
                // accept4 fails.
                if (client < 0) return;
                std::thread([this, client] { Serve(client); }).detach();
            }
        });
    }
    ~FileServer() {
        // On Linux closing a socket does not wake a thread blocked in accept on it, but shutdown
        // does; without it the join below could wait forever.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void Serve(int client) {
        char buffer[4096];
        std::string request;
        // Reads up to the blank line that ends the request headers. The search covers all the text
        // so far because that marker can be split between two recv calls. The path asked for is
        // not looked at.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        fstat(fd, &info);
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(info.st_size) +
                                 "\r\nConnection: close\r\n\r\n";
        send(client, head.data(), head.size(), MSG_NOSIGNAL);
        off_t offset = 0;
        while (offset < info.st_size) {
            // sendfile may send less than asked; it moves offset on by what it sent, so the loop
            // continues from there until the end of the file or an error.
            if (sendfile(client, fd, &offset, static_cast<std::size_t>(info.st_size - offset)) <= 0) break;
        }
        close(fd);
        close(client);
    }

    fs::path file_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// seconds is the wall time of the whole load; the frame times cover RunFrame alone, without the
// sleep between frames.
struct LoaderRun {
    double seconds = 0;
    int frames = 0;
    double meanFrameMs = 0;
    double maxFrameMs = 0;
};

// One load through FileLoader while the frame loop runs at 60 frames per second.
LoaderRun RunLoader(const std::string& assetLocation, const fs::path& dataDir) {
    engine::SystemClock clock;
    QuietLog log;
    bench::NoAnalytics analytics;
    engine::FrameLoop loop(clock, log);
    loop.RegisterScene("bench", [](engine::Scene&, engine::DiContainer&) {});
    loop.LoadScene("bench");
    loading::FileLoader loader("addons/big.bin", {assetLocation, dataDir}, {loop.scene().scheduler(), log, analytics});

    LoaderRun run;
    std::vector<double> frameMs;
    const auto start = Clock::now();
    auto task = loader.Load({});
    auto nextFrame = start;
    while (!task.IsCompleted()) {
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
        const auto frameStart = Clock::now();
        loop.RunFrame();
        frameMs.push_back(Seconds(Clock::now() - frameStart) * 1000);
    }
    run.seconds = Seconds(Clock::now() - start);
    if (task.Result() != loading::LoadResult::Success) {
        std::fprintf(stderr, "load failed: %s\n", std::string(loading::ToString(task.Result())).c_str());
        std::exit(1);
    }
    run.frames = static_cast<int>(frameMs.size());
    for (double ms : frameMs) run.meanFrameMs += ms / static_cast<double>(frameMs.size());
    run.maxFrameMs = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
    return run;
}

// A run of 0.5 s gives 256 / 0.5 = 512.
double MiBps(double seconds) { return static_cast<double>(kSize) / (1 << 20) / seconds; }

}  // namespace

int main() {
    // The process id keeps the folders of benchmarks running at the same time apart.
    const fs::path root = fs::temp_directory_path() / ("loader-bench-" + std::to_string(getpid()));
    const fs::path assets = root / "assets";
    const fs::path data = root / "data";
    fs::create_directories(assets / "addons");
    fs::create_directories(data / "addons");
    const fs::path source = assets / "addons" / "big.bin";
    {
        std::vector<char> block(1 << 20);
        // i * 131 alone repeats every 256 bytes; i / 4099 adds one more every 4099 bytes, going
        // from 0 to 255 across the 1 MiB block. The block is then written 256 times.
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 + i / 4099);
        FILE* out = std::fopen(source.c_str(), "wb");
        for (std::size_t i = 0; i < kSize / block.size(); ++i) std::fwrite(block.data(), 1, block.size(), out);
        std::fclose(out);
    }
    const fs::path target = data / "addons" / "big.bin";
    FileServer server(source);

    // The loader flushes the file to the disk before it moves it into place; cp and curl do not, so
    // each reference is also timed with a `sync FILE` after it.
    double cp = 1e9, curl = 1e9, cpSync = 1e9, curlSync = 1e9;
    LoaderRun fileBest, httpBest;
    fileBest.seconds = httpBest.seconds = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        cp = std::min(cp, Spawn({"/bin/cp", source.string(), target.string()}));
        // Removed after each run, so that the next one creates the file anew instead of meeting an
        // earlier copy.
        fs::remove(target);
        cpSync = std::min(cpSync, Spawn({"/bin/cp", source.string(), target.string()}) + Spawn({"/bin/sync", target.string()}));
        fs::remove(target);
        auto file = RunLoader(platform::AppFolders::FileUrl(assets), data);
        // The whole run is replaced, so the frame figures printed belong to the same load as the
        // best time.
        if (file.seconds < fileBest.seconds) fileBest = file;
        fs::remove(target);
        curl = std::min(curl, Spawn({"/usr/bin/curl", "-s", "-o", target.string(), server.base() + "/addons/big.bin"}));
        fs::remove(target);
        curlSync = std::min(curlSync, Spawn({"/usr/bin/curl", "-s", "-o", target.string(), server.base() + "/addons/big.bin"}) +
                                          Spawn({"/bin/sync", target.string()}));
        fs::remove(target);
        auto http = RunLoader(server.base(), data);
        if (http.seconds < httpBest.seconds) httpBest = http;
        fs::remove(target);
    }
    fs::remove_all(root);

    std::printf("256 MiB add-on, best of %d runs, frame loop at 60 fps\n\n", kRuns);
    std::printf("| path | reference | reference MiB/s | FileLoader MiB/s | ratio | frames | main thread per frame (mean / max) |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    // The ratio is reference time over loader time: cp at 0.20 s against 0.25 s gives 0.80, and
    // above 1 the loader is the faster.
    std::printf("| asset folder (file://) | cp | %.0f | %.0f | %.2f | %d | %.3f ms / %.3f ms |\n", MiBps(cp),
                MiBps(fileBest.seconds), cp / fileBest.seconds, fileBest.frames, fileBest.meanFrameMs, fileBest.maxFrameMs);
    std::printf("| loopback HTTP | curl -o | %.0f | %.0f | %.2f | %d | %.3f ms / %.3f ms |\n", MiBps(curl),
                MiBps(httpBest.seconds), curl / httpBest.seconds, httpBest.frames, httpBest.meanFrameMs, httpBest.maxFrameMs);
    std::printf("\nWith the reference flushed too: cp + sync %.0f MiB/s (ratio %.2f), curl -o + sync %.0f MiB/s (ratio %.2f)\n",
                MiBps(cpSync), cpSync / fileBest.seconds, MiBps(curlSync), curlSync / httpBest.seconds);
    return 0;
}
