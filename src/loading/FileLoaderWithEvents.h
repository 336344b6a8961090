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

    Event<>& OnLoadingStart() { return onLoadingStart_; }
    Event<LoadResult>& OnLoadEnd() { return onLoadEnd_; }
    Event<>& OnSuccessLoadEnd() { return onSuccessLoadEnd_; }

    // Busy: InProgress and no event. Otherwise OnLoadingStart, the wrapped load, then
    // OnSuccessLoadEnd (on Success) and OnLoadEnd. A failure of the wrapped load passes through
    // and raises neither end event.
    engine::Task<LoadResult> Load(std::stop_token token) override;

private:
    Event<> onLoadingStart_;
    Event<LoadResult> onLoadEnd_;
    Event<> onSuccessLoadEnd_;
};

}  // namespace loading
