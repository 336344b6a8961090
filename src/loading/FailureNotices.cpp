/*
 * Turns results into notice keys through switches that name each outcome, returning views of
 * string literals, which stay valid for the whole run.
 */
#include "loading/FailureNotices.h"

namespace loading {

std::optional<std::string_view> InstallFailureNotice(LoadResult result, SourceFile source) {
    switch (result) {
        case LoadResult::InProgress:
        case LoadResult::Success:
        case LoadResult::Cancel:
            return std::nullopt;
        case LoadResult::DiskIsFull:
            return "DiskIsFull";
        case LoadResult::NoAccess:
            return "NoAccess";
        case LoadResult::ConnectionError:
            return "ConnectionLost";
        case LoadResult::InternalError:
            // The source matters only here: a missing file after a ConnectionError still gives
            // "ConnectionLost".
            return source == SourceFile::Missing ? "FileMissing" : "InstallFailed";
        case LoadResult::UnknownError:
            return "InstallFailed";
    }
    // Reached only by a value outside the cases above, such as a cast integer. With no default
    // label, compilers can warn when a new enumerator is left out.
    return "InstallFailed";
}

std::optional<std::string_view> OpenFailureNotice(AddonOpenResult result) {
    switch (result) {
        case AddonOpenResult::Success:
            return std::nullopt;
        case AddonOpenResult::Deleted:
            return "AddonDeleted";
        case AddonOpenResult::NotInstalled:
            return "NoAppToOpen";
        case AddonOpenResult::NotSuported:
            return "OpenNotSupported";
        case AddonOpenResult::Unknown:
            return "OpenFailed";
    }
    return "OpenFailed";
}

}  // namespace loading
