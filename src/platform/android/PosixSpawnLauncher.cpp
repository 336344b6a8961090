/*
 * Starts a program with redirected standard streams, then polls for its end until a deadline. Run
 * reports spawn errors at once, decodes the wait status of a child that ends in time through
 * FromStatus, and otherwise leaves the child to a detached thread. A child that was started is
 * thus still waited for after Run gives up on it.
 */
#include "platform/android/PosixSpawnLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "engine/Errors.h"

extern char** environ;

namespace platform::android {
namespace {

// Ties the file actions to a scope, so each return path of Run destroys them. Copying is disabled
// because two copies would destroy the same actions twice.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

LaunchResult FromStatus(int status) {
    LaunchResult result;
    if (WIFEXITED(status)) {
        result.outcome = LaunchResult::Outcome::Exited;
        // Only the low eight bits of an exit status arrive here, so a program calling exit(259) is
        // reported as 3.
        result.exitStatus = WEXITSTATUS(status);
    } else {
        result.outcome = LaunchResult::Outcome::Killed;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return result;
}

}  // namespace

PosixSpawnLauncher::PosixSpawnLauncher(std::chrono::milliseconds waitLimit) : waitLimit_(waitLimit) {}

LaunchResult PosixSpawnLauncher::Run(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) throw engine::ArgumentError("no program given to launch");
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) {
        if (a.find('\0') != std::string::npos) throw engine::ArgumentError("a program argument contains a NUL byte");
        // The pointers refer to the caller's strings, which outlive the spawn call. The cast is
        // needed because posix_spawnp takes char* const[], though it does not modify the text.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument vector must end with a null pointer; the reserve above counted it.
    args.push_back(nullptr);

    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), STDERR_FILENO, STDOUT_FILENO);

    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so the checks below use the
    // returned value.
    int error = posix_spawnp(&pid, args.front(), actions.get(), nullptr, args.data(), environ);
    if (error == ENOENT || error == EACCES || error == ENOTDIR) {
        LaunchResult result;
        result.outcome = LaunchResult::Outcome::ProgramNotFound;
        result.error = error;
        return result;
    }
    if (error != 0) {
        LaunchResult result;
        result.outcome = LaunchResult::Outcome::StartFailed;
        result.error = error;
        return result;
    }

    // Poll rather than block, so that a handler that never exits cannot hang the caller.
    const auto deadline = std::chrono::steady_clock::now() + waitLimit_;
    for (;;) {
        int status = 0;
        // With WNOHANG the result is 0 while the child still runs. The deadline is tested after
        // this call, so even a wait limit of zero checks the child once.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return FromStatus(status);
        if (done < 0 && errno != EINTR) {
            LaunchResult result;
            result.outcome = LaunchResult::Outcome::StartFailed;
            result.error = errno;
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Without this wait the finished child would stay a zombie. Only the pid is captured, by
    // value, so the thread does not depend on Run's locals or on the launcher.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    LaunchResult result;
    result.outcome = LaunchResult::Outcome::StillRunning;
    return result;
}

}  // namespace platform::android
