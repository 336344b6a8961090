#include "support/MinisignKeys.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "support/Files.h"

extern char** environ;

namespace testing_support {
namespace {

std::optional<std::string> MinisignBinary() {
    for (const char* candidate : {"/usr/bin/minisign", "/usr/local/bin/minisign"})
        if (::access(candidate, X_OK) == 0) return std::string(candidate);
    return std::nullopt;
}

}  // namespace

int RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& output) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<std::string> MinisignKeys::Unavailable() {
    if (!MinisignBinary()) return "minisign is not installed (Debian package minisign, see scripts/deps)";
    return std::nullopt;
}

MinisignKeys::MinisignKeys() : publicKey_(dir_ / "origin.pub"), secretKey_(dir_ / "origin.key") {
    const auto binary = MinisignBinary();
    if (!binary) throw std::runtime_error(*Unavailable());
    const auto log = dir_ / "minisign.log";
    if (RunProgram({*binary, "-G", "-W", "-p", publicKey_.string(), "-s", secretKey_.string()}, log) != 0)
        throw std::runtime_error("minisign -G failed: " + ReadFile(log));
}

std::string MinisignKeys::PublicKeyText() const { return ReadFile(publicKey_); }

void MinisignKeys::Sign(const std::filesystem::path& file, const std::string& trustedComment, bool legacy) const {
    const auto log = dir_ / "minisign.log";
    std::vector<std::string> argv = {*MinisignBinary(), "-S", "-s",          secretKey_.string(), "-m",
                                     file.string(),     "-t", trustedComment};
    if (legacy) argv.push_back("-l");
    if (RunProgram(argv, log) != 0) throw std::runtime_error("minisign -S failed: " + ReadFile(log));
}

}  // namespace testing_support
