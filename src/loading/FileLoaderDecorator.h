#pragma once
// FileLoaderDecorator: what every decorator of a file loader shares. It owns the loader it wraps,
// passes its progress on as its own, and forwards everything but Load to it; a decorator writes
// Load, and whatever else it changes.
// Main thread only.
#include <memory>
#include <string_view>

#include "loading/IFileLoader.h"

namespace loading {

class FileLoaderDecorator : public IFileLoader {
public:
    Event<float>& OnProgressUpdate() override { return onProgressUpdate_; }
    bool IsLoading() const override { return _fileLoader->IsLoading(); }
    bool IsLoaded() const override { return _fileLoader->IsLoaded(); }

    bool IsOverwriteFile() const override { return _fileLoader->IsOverwriteFile(); }
    void SetIsOverwriteFile(bool overwrite) override { _fileLoader->SetIsOverwriteFile(overwrite); }
    const std::string& PathToFile() const override { return _fileLoader->PathToFile(); }

protected:
    // `fileLoader` must not be null, else engine::ArgumentError naming the decorator; the two live
    // and die together.
    FileLoaderDecorator(std::unique_ptr<IFileLoader> fileLoader, std::string_view decoratorName);

    IFileLoader& wrapped() const { return *_fileLoader; }

private:
    std::unique_ptr<IFileLoader> _fileLoader;
    Event<float> onProgressUpdate_;
};

}  // namespace loading
