/*
 * Wraps a load in start and end events, raised in the coroutine around the awaited call.
 */
#include "loading/FileLoaderWithEvents.h"

namespace loading {

FileLoaderWithEvents::FileLoaderWithEvents(std::unique_ptr<IFileLoader> fileLoader)
    : FileLoaderDecorator(std::move(fileLoader), "FileLoaderWithEvents") {}

engine::Task<LoadResult> FileLoaderWithEvents::Load(std::stop_token token) {
    // Checked before the start event, so a refused call never announces a load that is not its
    // own.
    if (wrapped().IsLoading()) co_return LoadResult::InProgress;
    onLoadingStart_.Invoke();
    const LoadResult result = co_await wrapped().Load(std::move(token));
    if (result == LoadResult::Success) onSuccessLoadEnd_.Invoke();
    onLoadEnd_.Invoke(result);
    co_return result;
}

}  // namespace loading
