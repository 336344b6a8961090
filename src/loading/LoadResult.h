#pragma once
// The outcome of one load. The numbers are fixed; the names are shown to the user as error
// messages, so they stay as they are.
#include <string_view>

namespace loading {

enum class LoadResult {
    InProgress = 0,
    Success = 1,
    Cancel = 2,
    DiskIsFull = 3,
    NoAccess = 4,
    InternalError = 5,
    ConnectionError = 6,
    UnknownError = 7,
};

std::string_view ToString(LoadResult result);

}  // namespace loading
