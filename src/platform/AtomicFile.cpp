#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FileErrors.h"

namespace platform {
namespace {

// Closes the descriptor and removes the temporary file unless the replacement went through.
class TemporaryFile {
public:
    TemporaryFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        Close();
        if (!renamed_) ::unlink(path_.c_str());
    }

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    // Returns the errno of a failed close, or 0.
    int Close() {
        if (fd_ < 0) return 0;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    void MarkRenamed() { renamed_ = true; }

private:
    int fd_;
    std::filesystem::path path_;
    bool renamed_ = false;
};

void WriteAll(const TemporaryFile& temp, std::string_view contents, const std::filesystem::path& file) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(temp.fd(), data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(errno, "write", file);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ThrowFileError(errno, "open folder", folder);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename has happened, so that is not a failure.
    if (result != 0 && error != EINVAL && error != ENOTSUP) ThrowFileError(error, "flush folder", folder);
}

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) ThrowFileError(ec.value(), "create folder", folder);

    // mkstemp wants a writable buffer that ends in XXXXXX.
    const std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) ThrowFileError(errno, "write", file);
    TemporaryFile temp(fd, std::filesystem::path(name.data()));
    // mkstemp creates the file as 0600; the replacement keeps the mode of the file it replaces,
    // and a new file is an ordinary user file.
    struct stat old {};
    const mode_t mode = ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(temp.fd(), mode);

    WriteAll(temp, contents, file);
    if (::fsync(temp.fd()) != 0) ThrowFileError(errno, "write", file);
    if (const int error = temp.Close(); error != 0) ThrowFileError(error, "write", file);
    if (::rename(temp.path().c_str(), file.c_str()) != 0) ThrowFileError(errno, "replace", file);
    temp.MarkRenamed();
    SyncFolder(folder);
}

}  // namespace platform
