#include "platform/LocalFileCopy.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/CurlErrors.h"

namespace platform {
namespace {

// Large reads and writes keep a copy between file systems close to what cp manages.
constexpr std::size_t kBufferSize = 1 << 20;
// Chunks keep the progress moving and let an abort stop the copy between two of them.
constexpr std::size_t kChunk = 8 << 20;

LocalCopyResult NotFound(const std::filesystem::path& source) {
    return {404, fmt::format("Cannot find the file \"{}\"", source.string()), 0, true};
}

LocalCopyResult Unreadable(const std::filesystem::path& source, const std::string& why, bool removeDownload) {
    return {403, fmt::format("Cannot read the file \"{}\": {}", source.string(), why), 0, removeDownload};
}

}  // namespace

LocalCopyResult CopyLocalFile(const std::filesystem::path& sourcePath, int destination, LocalCopyProgress progress) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const int source = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat info {};
    std::string why;
    int openErrno = 0;
    if (source < 0)
        openErrno = errno;
    else if (::fstat(source, &info) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        why = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "it is not a regular file";
    if (openErrno == 0 && why.empty() && ::fcntl(source, F_SETFL, 0) != 0) why = std::strerror(errno);
    if (openErrno != 0 || !why.empty()) {
        if (source >= 0) ::close(source);
        ::close(destination);
        if (openErrno == ENOENT || openErrno == ENOTDIR) return NotFound(sourcePath);
        if (why.empty()) why = std::strerror(openErrno);
        return Unreadable(sourcePath, why, true);
    }
    progress.total.store(static_cast<std::uint64_t>(info.st_size), std::memory_order_relaxed);

    bool inKernel = true;
    std::vector<char> buffer;
    int writeErrno = 0, readErrno = 0;
    for (;;) {
        if (progress.abortRequested.load(std::memory_order_relaxed)) break;
        ssize_t n = -1;
        if (inKernel) {
            n = ::copy_file_range(source, nullptr, destination, nullptr, kChunk, 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;  // not between these two file systems: copy through a buffer
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                writeErrno = errno;  // the kernel copy reports both sides; reading a regular file rarely fails
                break;
            }
        } else {
            if (buffer.empty()) buffer.resize(kBufferSize);
            n = ::read(source, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                readErrno = errno;
                break;
            }
            for (ssize_t written = 0; written < n && writeErrno == 0;) {
                const ssize_t w = ::write(destination, buffer.data() + written, static_cast<std::size_t>(n - written));
                if (w < 0 && errno == EINTR) continue;
                if (w < 0)
                    writeErrno = errno;
                else
                    written += w;
            }
            if (writeErrno != 0) break;
        }
        if (n == 0) break;
        progress.copied.fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
    }
    ::close(source);

    if (progress.abortRequested) {
        ::close(destination);
        return {0, std::string(transfer_text::kAborted), 0, true};
    }
    // The body must be on the disk before anyone moves the file into place.
    if (writeErrno == 0 && readErrno == 0 && ::fsync(destination) != 0) writeErrno = errno;
    if (::close(destination) != 0 && writeErrno == 0) writeErrno = errno;
    if (writeErrno != 0)
        return {0, fmt::format("{}: {}", curl_easy_strerror(CURLE_WRITE_ERROR), std::strerror(writeErrno)), writeErrno,
                false};
    if (readErrno != 0) return Unreadable(sourcePath, std::strerror(readErrno), false);
    return {200, {}, 0, false};
}

}  // namespace platform
