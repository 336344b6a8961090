#pragma once
// FileLoaderWithEvents: a file loader that says when each load starts and how it ended.
// Main thread only.
#include <memory>

#include "loading/FileLoaderDecorator.h"

namespace loading {

class FileLoaderWithEvents final : public FileLoaderDecorator {
public:
    // `fileLoader` must not be null; the two live and die together.
    explicit FileLoaderWithEvents(std::unique_ptr<IFileLoader> fileLoader);

    Event<>& OnLoadingStart() { return _onLoadingStart; }
    Event<LoadResult>& OnLoadEnd() { return _onLoadEnd; }
    Event<>& OnSuccessLoadEnd() { return _onSuccessLoadEnd; }

    // Busy: InProgress and no event. Otherwise OnLoadingStart, the wrapped load, then
    // OnSuccessLoadEnd (on Success) and OnLoadEnd. A failure of the wrapped load passes through
    // and raises neither end event.
    engine::Task<LoadResult> Load(std::stop_token token) override;

private:
    Event<> _onLoadingStart;
    Event<LoadResult> _onLoadEnd;
    Event<> _onSuccessLoadEnd;
};

}  // namespace loading
