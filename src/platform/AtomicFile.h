#pragma once
// Whole-file replacement that a crash or a power cut cannot leave half written: the new contents go
// to a temporary file in the same folder, which is flushed to the disk and then renamed over the
// old file; the folder is flushed too, so that the rename itself survives.
#include <filesystem>
#include <string_view>

namespace platform {

// Replaces `file` with `contents`, creating the file (and its folder) when missing. On failure the
// old file is left as it was, no temporary file stays behind, and the failure is raised as the
// matching engine error (see FileErrors.h).
void ReplaceFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace platform
