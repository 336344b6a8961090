#pragma once
// A file key is authored text that names an add-on file both in the asset folder and in the data
// folder. It is checked before it is joined to either folder.
#include <string_view>

namespace loading {

// Raises engine::ArgumentError, naming the key and what is wrong with it, when the key is empty,
// holds a control character, is absolute (also "\..." or "C:..."), names no file ("a/", "."), or
// has a ".." part (backslashes count as separators too, so "..\\x" is refused as well).
void ValidateFileKey(std::string_view fileKey);

}  // namespace loading
