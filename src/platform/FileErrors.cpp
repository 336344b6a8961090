/*
 * Sorts an errno value into one of four engine error types; every branch of the switch throws, so
 * control never comes back to the caller, and the message joins the action, the path and the
 * system's reason.
 */
#include "platform/FileErrors.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "engine/Errors.h"

namespace platform {

void ThrowFileError(int error, std::string_view action, const std::filesystem::path& path) {
    // Copied at once, since a later strerror call may reuse its buffer.
    const std::string reason = std::strerror(error);
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            throw engine::DiskFullError(
                fmt::format("Disk full. Could not {} \"{}\": {}", action, path.string(), reason));
        case EACCES:
        case EPERM:
        case EROFS:
            throw engine::AccessDeniedError(fmt::format("Could not {} \"{}\": {}", action, path.string(), reason));
        case ENOENT:
            throw engine::FileNotFoundError(fmt::format("Could not {} \"{}\": {}", action, path.string(), reason));
        default:
            throw engine::IoError(fmt::format("Could not {} \"{}\": {}", action, path.string(), reason));
    }
}

}  // namespace platform
