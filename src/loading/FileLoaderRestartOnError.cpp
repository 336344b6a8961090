/*
 * Runs the wrapped load in a loop, sleeping on the scheduler between attempts. The loop ends on
 * Success, on Cancel or on an exception, and _isLoading stays raised across the pauses, when the
 * wrapped loader itself may be idle.
 */
#include "loading/FileLoaderRestartOnError.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Errors.h"
#include "engine/Scheduler.h"

namespace loading {

FileLoaderRestartOnError::FileLoaderRestartOnError(std::unique_ptr<IFileLoader> fileLoader,
                                                   engine::Scheduler& scheduler, std::int32_t maxCooldown)
    : FileLoaderDecorator(std::move(fileLoader), "FileLoaderRestartOnError"),
      _maxCooldown(maxCooldown),
      scheduler_(scheduler) {
    // With a cap of 0 the second and later pauses would be 0 seconds, and failing loads would
    // repeat without a break.
    if (_maxCooldown < 1) {
        throw engine::ArgumentError(
            fmt::format("The longest pause between loads must be at least 1 second, not {}", maxCooldown));
    }
}

engine::Task<LoadResult> FileLoaderRestartOnError::Load(std::stop_token token) {
    if (_isLoading) co_return LoadResult::InProgress;
    co_return co_await LoadWhileError(std::move(token));
}

// Doubles the pause up to the cap: with a cap of 5 the pauses run 1, 2, 4, 5, 5.
std::int32_t FileLoaderRestartOnError::UpCooldown(std::int32_t cooldown) const {
    // Widened so that a large cap cannot overflow the doubling.
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{cooldown} * 2, _maxCooldown));
}

engine::Task<LoadResult> FileLoaderRestartOnError::LoadWhileError(std::stop_token token) {
    if (_isLoading) co_return LoadResult::InProgress;
    _isLoading = true;
    std::exception_ptr failure;
    LoadResult result = LoadResult::UnknownError;
    try {
        result = co_await wrapped().Load(token);
        std::int32_t cooldownBeforeNextRequest = 1;
        // Any other result is tried again, even InProgress from a wrapped loader that is already
        // busy. Exceptions are not retried; they leave the loop.
        while (result != LoadResult::Success && result != LoadResult::Cancel) {
            co_await scheduler_.DelayRealtime(cooldownBeforeNextRequest, token);
            cooldownBeforeNextRequest = UpCooldown(cooldownBeforeNextRequest);
            result = co_await wrapped().Load(token);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Lowered on failures too: a run that ended, however, must not leave the loader busy for good.
    _isLoading = false;
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

}  // namespace loading
