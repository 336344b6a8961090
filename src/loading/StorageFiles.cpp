#include "loading/StorageFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/FileErrors.h"

namespace loading {

bool FileExists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void DeleteFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0) platform::ThrowFileError(errno, "delete", path);
}

void DeleteFileIfExists(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) platform::ThrowFileError(errno, "delete", path);
}

void CreateFolders(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) platform::ThrowFileError(ec.value(), "create the folder", folder);
}

void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) platform::ThrowFileError(errno, "move a file to", to);
    const auto folder = to.has_parent_path() ? to.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is in place and complete by now; a folder that cannot be flushed only puts the
    // durability of its name at stake, which is no reason to call the move failed.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace loading
