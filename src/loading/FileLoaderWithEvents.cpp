#include "loading/FileLoaderWithEvents.h"

#include "engine/Errors.h"

namespace loading {

FileLoaderWithEvents::FileLoaderWithEvents(std::unique_ptr<IFileLoader> fileLoader) : _fileLoader(std::move(fileLoader)) {
    if (!_fileLoader) throw engine::ArgumentError("FileLoaderWithEvents needs a file loader to wrap");
    _fileLoader->OnProgressUpdate().Subscribe([this](float progress) { _onProgressUpdate.Invoke(progress); });
}

engine::Task<LoadResult> FileLoaderWithEvents::Load(std::stop_token token) {
    if (_fileLoader->IsLoading()) co_return LoadResult::InProgress;
    _onLoadingStart.Invoke();
    const LoadResult result = co_await _fileLoader->Load(std::move(token));
    if (result == LoadResult::Success) _onSuccessLoadEnd.Invoke();
    _onLoadEnd.Invoke(result);
    co_return result;
}

}  // namespace loading
