#pragma once
// FileLoaderRestartOnError: repeats a load that did not succeed, with pauses of 1, 2, 4, ...
// seconds up to a cap, until it succeeds or is cancelled. The pauses run on the real clock, so a
// time scale of 0 does not hold them up. There is no limit on the number of attempts.
// Main thread only.
#include <cstdint>
#include <memory>

#include "loading/FileLoaderDecorator.h"

namespace engine {
class Scheduler;
}

namespace loading {

class FileLoaderRestartOnError final : public FileLoaderDecorator {
public:
    static constexpr std::int32_t kDefaultMaxCooldown = 32;

    // `fileLoader` must not be null and `maxCooldown` (seconds) must be at least 1; otherwise
    // engine::ArgumentError. The pauses wait on `scheduler`.
    FileLoaderRestartOnError(std::unique_ptr<IFileLoader> fileLoader, engine::Scheduler& scheduler,
                             std::int32_t maxCooldown = kDefaultMaxCooldown);

    // This decorator's own flag: true from the first attempt until a Success or Cancel.
    bool IsLoading() const override { return _isLoading; }
    // Busy: an already completed InProgress. A cancellation during a pause fails the task with
    // engine::OperationCanceled, as does a failure of the wrapped load; either way the loader is
    // idle again afterwards.
    engine::Task<LoadResult> Load(std::stop_token token) override;

private:
    engine::Task<LoadResult> LoadWhileError(std::stop_token token);
    std::int32_t UpCooldown(std::int32_t cooldown) const;

    std::int32_t _maxCooldown;
    bool _isLoading = false;
    engine::Scheduler& scheduler_;
};

}  // namespace loading
