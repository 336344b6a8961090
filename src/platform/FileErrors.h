#pragma once
// Turns a failed file-system call into the failure kind the app classifies. A write that finds no
// free space fails with DiskFullError, whose message begins "Disk full." and names the path.
#include <filesystem>
#include <string_view>

namespace platform {

// Throws the engine error that matches `error` (an errno value): AccessDeniedError for permission
// and read-only failures, FileNotFoundError for a missing file, DiskFullError when the disk or
// quota is full, IoError otherwise. `action` says what was being done ("write", "create folder").
[[noreturn]] void ThrowFileError(int error, std::string_view action, const std::filesystem::path& path);

}  // namespace platform
