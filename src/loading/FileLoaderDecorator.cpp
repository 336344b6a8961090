/*
 * Sets up the shared part of a loader decorator, refusing a null loader before the progress
 * subscription would dereference it.
 */
#include "loading/FileLoaderDecorator.h"

#include <string>

#include "engine/Errors.h"

namespace loading {

FileLoaderDecorator::FileLoaderDecorator(std::unique_ptr<IFileLoader> fileLoader, std::string_view decoratorName)
    : _fileLoader(std::move(fileLoader)) {
    if (!_fileLoader) throw engine::ArgumentError(std::string(decoratorName) + " needs a file loader to wrap");
    _fileLoader->OnProgressUpdate().Subscribe([this](float progress) { onProgressUpdate_.Invoke(progress); });
}

}  // namespace loading
