#include "loading/LoadResult.h"

namespace loading {

std::string_view ToString(LoadResult result) {
    switch (result) {
        case LoadResult::InProgress: return "InProgress";
        case LoadResult::Success: return "Success";
        case LoadResult::Cancel: return "Cancel";
        case LoadResult::DiskIsFull: return "DiskIsFull";
        case LoadResult::NoAccess: return "NoAccess";
        case LoadResult::InternalError: return "InternalError";
        case LoadResult::ConnectionError: return "ConnectionError";
        case LoadResult::UnknownError: return "UnknownError";
    }
    return "UnknownError";
}

}  // namespace loading
