#pragma once
// FileLoaderWithEvents: a file loader that says when each load starts and how it ended.
// Main thread only.
#include <memory>

#include "loading/IFileLoader.h"

namespace loading {

class FileLoaderWithEvents final : public IFileLoader {
public:
    // `fileLoader` must not be null; the two live and die together.
    explicit FileLoaderWithEvents(std::unique_ptr<IFileLoader> fileLoader);

    Event<float>& OnProgressUpdate() override { return _onProgressUpdate; }
    Event<>& OnLoadingStart() { return _onLoadingStart; }
    Event<LoadResult>& OnLoadEnd() { return _onLoadEnd; }
    Event<>& OnSuccessLoadEnd() { return _onSuccessLoadEnd; }

    bool IsLoading() const override { return _fileLoader->IsLoading(); }
    bool IsLoaded() const override { return _fileLoader->IsLoaded(); }
    // Busy: InProgress and no event. Otherwise OnLoadingStart, the wrapped load, then
    // OnSuccessLoadEnd (on Success) and OnLoadEnd. A failure of the wrapped load passes through
    // and raises neither end event.
    engine::Task<LoadResult> Load(std::stop_token token) override;

    bool IsOverwriteFile() const override { return _fileLoader->IsOverwriteFile(); }
    void SetIsOverwriteFile(bool overwrite) override { _fileLoader->SetIsOverwriteFile(overwrite); }
    const std::string& PathToFile() const override { return _fileLoader->PathToFile(); }

private:
    std::unique_ptr<IFileLoader> _fileLoader;
    Event<> _onLoadingStart;
    Event<float> _onProgressUpdate;
    Event<LoadResult> _onLoadEnd;
    Event<> _onSuccessLoadEnd;
};

}  // namespace loading
