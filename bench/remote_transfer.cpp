// A 256 MiB add-on file from the local nginx origin through the verified road (hashing while it
// streams, capped at its size, moved into place on the worker) against curl -o and a sync of the
// file, with the frame loop at 60 frames per second on the real clock; and the same file resumed
// from a .part that holds half of it. Prints a table; see README.md for the last figures.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "NoAnalytics.h"
#include "QuietLog.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "loading/PartFiles.h"
#include "loading/UnityWebRequestRawLoader.h"
#include "platform/Sha256.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kSize = 256u << 20;
constexpr int kRuns = 3;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

pid_t Start(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(1);
    }
    return pid;
}

double Run(std::vector<std::string> args) {
    const auto start = Clock::now();
    int status = 0;
    waitpid(Start(std::move(args)), &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a reference command failed\n");
        std::exit(1);
    }
    return Seconds(Clock::now() - start);
}

int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

bool Accepts(int port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(s);
    return ok;
}

struct LoadRun {
    double seconds = 1e9;
    double maxFrameMs = 0;
};

LoadRun Load(const loading::RemoteFile& file, const fs::path& destination) {
    engine::SystemClock clock;
    bench::QuietLog log;
    bench::NoAnalytics analytics;
    engine::FrameLoop loop(clock, log);
    loop.RegisterScene("bench", [](engine::Scene&, engine::DiContainer&) {});
    loop.LoadScene("bench");
    loading::UnityWebRequestRawLoader loader({loop.scene().scheduler(), log, analytics});
    LoadRun run;
    const auto start = Clock::now();
    auto task = loader.LoadVerified(file, destination, loading::OverwriteFile::No, {});
    auto nextFrame = start;
    while (!task.IsCompleted()) {
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
        const auto frameStart = Clock::now();
        loop.RunFrame();
        run.maxFrameMs = std::max(run.maxFrameMs, Seconds(Clock::now() - frameStart) * 1000);
    }
    run.seconds = Seconds(Clock::now() - start);
    if (task.Result().ResponseCode() != 200) {
        std::fprintf(stderr, "load failed: %s\n", task.Result().Error().value_or("").c_str());
        std::exit(1);
    }
    return run;
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / ("remote-bench-" + std::to_string(getpid()));
    const fs::path site = root / "site";
    const fs::path data = root / "data";
    fs::create_directories(site / "blobs");
    fs::create_directories(data);
    std::ofstream(site / "catalog.json") << "{}";
    std::string body(kSize, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 131 + i / 4099);
    const std::string sha = platform::Sha256::HexOf(body);
    std::ofstream(site / "blobs" / sha, std::ios::binary) << body;

    const int port = FreePort();
    const pid_t nginx = Start({std::string(ADDON_SOURCE_TREE) + "/scripts/serve-catalog", site.string(), "--port",
                               std::to_string(port), "--state", (root / "nginx").string()});
    for (int i = 0; i < 500 && !Accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/blobs/" + sha;
    const loading::RemoteFile file{{url}, sha, kSize};
    const fs::path target = data / "big.bin";
    const auto part = loading::PartFile::For(target);

    double curlSync = 1e9;
    LoadRun whole, resumed;
    for (int i = 0; i < kRuns; ++i) {
        curlSync = std::min(
            curlSync, Run({"/usr/bin/curl", "-s", "-o", target.string(), url}) + Run({"/bin/sync", target.string()}));
        fs::remove(target);
        if (auto run = Load(file, target); run.seconds < whole.seconds) whole = run;
        fs::remove(target);
        std::ofstream(part.part, std::ios::binary) << std::string_view(body).substr(0, kSize / 2);
        loading::WriteSidecar(part, sha, kSize, "");
        if (auto run = Load(file, target); run.seconds < resumed.seconds) resumed = run;
        fs::remove(target);
    }
    kill(nginx, SIGTERM);
    waitpid(nginx, nullptr, 0);
    fs::remove_all(root);

    const double mib = static_cast<double>(kSize) / (1 << 20);
    std::printf("256 MiB add-on from the local nginx, best of %d runs, frame loop at 60 fps\n\n", kRuns);
    std::printf("| run | seconds | MiB/s | ratio | longest frame |\n|---|---|---|---|---|\n");
    std::printf("| curl -o + sync (reference) | %.3f | %.0f | 1.00 | |\n", curlSync, mib / curlSync);
    std::printf("| verified load, hashing on | %.3f | %.0f | %.2f of the reference's speed | %.2f ms |\n",
                whole.seconds, mib / whole.seconds, curlSync / whole.seconds, whole.maxFrameMs);
    std::printf("| resumed at 50 %% | %.3f | | %.2f of the whole load's time | %.2f ms |\n", resumed.seconds,
                resumed.seconds / whole.seconds, resumed.maxFrameMs);
    return 0;
}
