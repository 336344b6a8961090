#pragma once
// Where the last successful download put its file, for the open button.
//
// Threading:
// 1. Main thread only.
#include <optional>
#include <string>

namespace catalog {

class CurrentAddonPathToFileContainer {
public:
    CurrentAddonPathToFileContainer() = delete;

    // The stored path, or none before the first successful download.
    static const std::optional<std::string>& PathToFile();
    // None or an empty path is ignored: the previous path stays.
    static void SetPathToFile(std::optional<std::string> path);

    // Forgets the path, as at the start of a run. Only tests start new runs in one process.
    static void Reset();

private:
    static std::optional<std::string> _pathToFile;
};

}  // namespace catalog
