#pragma once
// Turns a failed file-system call into the failure kind the app classifies. A write that finds no
// free space fails with a message that begins "Disk full." and names the path, because the loader
// chain sorts failures by that prefix.
#include <filesystem>
#include <string_view>

namespace platform {

// Throws the engine error that matches `error` (an errno value): AccessDeniedError for permission
// and read-only failures, FileNotFoundError for a missing file, IoError otherwise ("Disk full. ..."
// when the disk or quota is full). `action` says what was being done ("write", "create folder").
[[noreturn]] void ThrowFileError(int error, std::string_view action, const std::filesystem::path& path);

}  // namespace platform
