#pragma once
// The real launcher: posix_spawnp with the argument vector as given. The child reads /dev/null and
// writes its standard output to our standard error, since our standard output may carry the
// automation protocol. It waits up to `waitLimit` for the program to end; a program still running
// then (a file handler that stays open) counts as started and is reaped by a background thread.
//
// Threading:
// 1. Any thread; Run blocks the caller for at most `waitLimit`.
#include <chrono>

#include "platform/android/ProcessLauncher.h"

namespace platform::android {

class PosixSpawnLauncher final : public ProcessLauncher {
public:
    explicit PosixSpawnLauncher(std::chrono::milliseconds waitLimit = std::chrono::seconds(5));
    LaunchResult Run(const std::vector<std::string>& argv) override;

private:
    std::chrono::milliseconds waitLimit_;
};

}  // namespace platform::android
