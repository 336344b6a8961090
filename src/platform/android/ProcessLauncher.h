#pragma once
// Starts a program with an argument vector (never through a shell) and tells how it ended.
#include <string>
#include <vector>

namespace platform::android {

struct LaunchResult {
    enum class Outcome {
        Exited,           // exitStatus holds its status
        StillRunning,     // it went on past the launcher's wait; it is reaped in the background
        ProgramNotFound,  // nothing to run under that name
        Killed,           // ended by a signal (signal holds it)
        StartFailed,      // could not be started for another reason (error holds errno)
    };
    Outcome outcome = Outcome::Exited;
    int exitStatus = 0;
    int signal = 0;
    int error = 0;
};

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // argv[0] is the program, looked up on PATH when it has no slash.
    virtual LaunchResult Run(const std::vector<std::string>& argv) = 0;
};

}  // namespace platform::android
