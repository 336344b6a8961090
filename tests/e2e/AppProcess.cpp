#include "AppProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace testing_support {

namespace {
// The environment may point elsewhere; by default the tests use the tree they were built from.
std::string Env(const char* name, const char* builtIn) {
    const char* v = std::getenv(name);
    return v && *v ? v : builtIn;
}
}  // namespace

std::filesystem::path AppProcess::SourceAssets() {
    return std::filesystem::path(Env("ADDON_SOURCE_DIR", ADDON_SOURCE_TREE)) / "assets";
}

AppProcess::AppProcess(std::vector<std::string> extraArgs, std::vector<std::string> extraEnv) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("addon-e2e-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    auto has = [&](const char* option) {
        return std::find(extraArgs.begin(), extraArgs.end(), option) != extraArgs.end();
    };
    std::vector<std::string> args = {Env("ADDON_BINARY", ADDON_BINARY_FILE), "--headless", "--automation", "--log",
                                     (dir_ / "debug.log").string()};
    const auto dataArg = std::find(extraArgs.begin(), extraArgs.end(), "--data-dir");
    dataDir_ = dataArg != extraArgs.end() && dataArg + 1 != extraArgs.end() ? std::filesystem::path(dataArg[1])
                                                                            : dir_ / "data";
    if (!has("--data-dir")) args.insert(args.end(), {"--data-dir", dataDir_.string()});
    if (!has("--config-dir")) args.insert(args.end(), {"--config-dir", (dir_ / "config").string()});
    if (!has("--assets")) args.insert(args.end(), {"--assets", SourceAssets().string()});
    if (!has("--offline")) args.push_back("--online");
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& x) { return x.starts_with(name); }))
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (rc != 0) throw std::runtime_error("could not start " + args[0]);
    in_ = toChild[1];
    out_ = fromChild[0];
    // The tests must not depend on the network of the machine they run on: unless they start
    // offline, the app sees a reachable network from its first frame on (--online, added below),
    // and so does everything it asks for while the scene is made.
    if (std::find(extraArgs.begin(), extraArgs.end(), "--offline") == extraArgs.end())
        Send({{"cmd", "network"}, {"reachable", true}});
}

AppProcess::~AppProcess() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
        // Closing stdin ends the app; make sure it does not outlive the test.
        int status = 0;
        pid_t ended = 0;
        // Allows up to 200 rounds of 10 ms, about 2 s, for an orderly exit; a poll on no
        // descriptors just sleeps.
        for (int i = 0; i < 200 && (ended = waitpid(pid_, &status, WNOHANG)) == 0; ++i) {
            pollfd none{};
            poll(&none, 0, 10);
        }
        if (ended == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        } else if (ended == pid_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            // A run that ends badly is a fault of the run, whatever the test checked: under the
            // sanitizers this is how their reports from the app show.
            ADD_FAILURE() << "the app ended with "
                          << (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                                : "signal " + std::to_string(WTERMSIG(status)))
                          << "; its log:\n"
                          << DebugLog();
        }
    }
    // Has to come after DebugLog(), which reads from this directory. The error code keeps a failed
    // removal from throwing out of the destructor. A data directory elsewhere is left in place.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// Ends the app with no chance to save or tidy up. Reaping it here and clearing pid_ keeps the
// destructor from reporting the signal as a bad end.
void AppProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

// Sends the line as it stands, so it need not be valid JSON. An answer may arrive in pieces, so
// bytes are gathered up to a newline, and what follows it stays in buffer_ for the next call.
nlohmann::json AppProcess::SendRaw(const std::string& line) {
    const std::string data = line + "\n";
    if (write(in_, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
        throw std::runtime_error("the app's stdin is closed");
    // One deadline covers the whole answer: each poll gets what is left of it, and one that times
    // out or is interrupted comes back to the check.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (buffer_.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) throw std::runtime_error("no answer to: " + line);
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char chunk[65536];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) throw std::runtime_error("the app ended before answering: " + line);
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    const auto end = buffer_.find('\n');
    std::string answer = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    return nlohmann::json::parse(answer);
}

// Does not ask the app to quit; the caller has to bring that about. Output is read and dropped
// until it ends, so that a full pipe cannot hold up the app. Returns the exit status, or -1 on a
// timeout or a death by signal.
int AppProcess::WaitForExit(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return -1;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char chunk[4096];
        if (read(out_, chunk, sizeof chunk) <= 0) break;  // end of its output: it is ending
    }
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string AppProcess::DebugLog() const {
    std::ifstream in(dir_ / "debug.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// dump() without indentation writes no line breaks and escapes those inside strings, so a command
// stays on one line.
nlohmann::json AppProcess::Send(const nlohmann::json& command) { return SendRaw(command.dump()); }

// Each name gets up to 40 tries with 0.25 s between them, which leaves 10 s for a countdown. A
// find without a result ends the tries, so with nothing on screen this costs two finds and no
// wait. Returns whether anything was tapped.
bool AppProcess::DismissAds() {
    bool dismissed = false;
    for (const char* name : {"ConsentAcceptButton", "AdCloseButton"}) {
        // The close button is there from the start of the ad but only works after its countdown.
        for (int tries = 0; tries < 40; ++tries) {
            auto found = Send({{"cmd", "find"}, {"name", name}});
            if (!found.value("found", false)) break;
            const auto& button = found["object"]["components"]["Button"];
            if (button.value("interactable", false)) {
                Send({{"cmd", "tap"}, {"name", name}});
                dismissed = true;
            }
            Send({{"cmd", "wait"}, {"seconds", 0.25}});
        }
    }
    return dismissed;
}

nlohmann::json AppProcess::Tap(const std::string& name) {
    DismissAds();
    return Send({{"cmd", "tap"}, {"name", name}});
}

void AppProcess::Settle() {
    Send({{"cmd", "wait"}, {"seconds", 0.5}});
    if (DismissAds()) Send({{"cmd", "wait"}, {"seconds", 0.5}});
}

bool AppProcess::WaitForPage(const std::string& page, double seconds) {
    // Counts just its own waits: 1 second makes four rounds, at 0, 0.25, 0.5 and 0.75, and the
    // check after the loop covers the last wait. Time spent on ads comes on top.
    for (double waited = 0; waited < seconds; waited += 0.25) {
        if (Page() == page) return true;
        DismissAds();
        Send({{"cmd", "wait"}, {"seconds", 0.25}});
    }
    return Page() == page;
}

std::string AppProcess::Page() { return Send({{"cmd", "dump"}}).at("page").get<std::string>(); }

}  // namespace testing_support
