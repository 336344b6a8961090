/*
 * Keeps one path in static storage, outliving the pages; readers find either no path or a
 * non-empty one, since the setter refuses the rest.
 */
#include "catalog/CurrentAddonPathToFileContainer.h"

namespace catalog {

std::optional<std::string> CurrentAddonPathToFileContainer::_pathToFile;

const std::optional<std::string>& CurrentAddonPathToFileContainer::PathToFile() { return _pathToFile; }

void CurrentAddonPathToFileContainer::SetPathToFile(std::optional<std::string> path) {
    if (!path || path->empty()) return;
    _pathToFile = std::move(path);
}

void CurrentAddonPathToFileContainer::Reset() { _pathToFile.reset(); }

}  // namespace catalog
