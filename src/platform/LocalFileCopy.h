#pragma once
// The copy behind a WebRequest of a file:// location: the source is copied inside the kernel
// (copy_file_range) instead of through libcurl, with the same outcomes and without a pass of every
// byte through user space.
//
// Threading:
// 1. CopyLocalFile runs on the request's worker thread.
// 2. It shares with the request's thread only the abort flag it reads and the two progress counters
//    it writes (atomics).
// 3. Its result is handed back by the caller (WebRequest), which makes it the request's outcome.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// What the copy ended with, in the terms of a WebRequest outcome.
struct LocalCopyResult {
    // 200 when every byte is on the disk; 404 for a source that does not exist; 403 for one that
    // cannot be read or is not a regular file; 0 for a failed write or an abort ("Request aborted").
    long responseCode = 0;
    std::string error;   // empty on success
    int writeError = 0;  // the errno of a failed write of the copy
    // Nothing of the source reached the destination (it could not be opened), or the copy was
    // aborted: the download file has no use and goes.
    bool removeDownload = false;
};

struct LocalCopyProgress {
    const std::atomic<bool>& abortRequested;  // looked at between chunks
    std::atomic<std::uint64_t>& copied;       // bytes on their way to the destination
    std::atomic<std::uint64_t>& total;        // the size of the source, once it is open
};

// Copies the file at `source` into the open file `destination`, which it syncs and closes in
// every case. The source is opened without blocking, so a pipe with no writer cannot hold it.
LocalCopyResult CopyLocalFile(const std::filesystem::path& source, int destination, LocalCopyProgress progress);

}  // namespace platform
