#include "loading/FileLoaderWithEvents.h"

namespace loading {

FileLoaderWithEvents::FileLoaderWithEvents(std::unique_ptr<IFileLoader> fileLoader)
    : FileLoaderDecorator(std::move(fileLoader), "FileLoaderWithEvents") {}

engine::Task<LoadResult> FileLoaderWithEvents::Load(std::stop_token token) {
    if (wrapped().IsLoading()) co_return LoadResult::InProgress;
    _onLoadingStart.Invoke();
    const LoadResult result = co_await wrapped().Load(std::move(token));
    if (result == LoadResult::Success) _onSuccessLoadEnd.Invoke();
    _onLoadEnd.Invoke(result);
    co_return result;
}

}  // namespace loading
