#pragma once
// The bytes of an add-on file still on their way from a remote origin: "<name>.part" beside the
// file's final place, and a small sidecar "<name>.part.json" ({"sha256","size","etag"}) that says
// which file the bytes belong to and which version of it the server sent, so that the next
// attempt (after a cut, a retry, a quit or a crash) asks only for the rest. The bytes are trusted
// for nothing: the whole file's hash decides before it is moved into place.
//
// Main thread only (the transfer itself writes the .part on its worker, between these
// calls).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Logger;
}

namespace loading {

struct PartFile {
    std::filesystem::path part;
    std::filesystem::path sidecar;

    static PartFile For(const std::filesystem::path& destination);
};

// Where a transfer of the file with `sha256` and `size` may continue: the bytes the .part holds
// and the strong ETag the server gave them. A .part that belongs to another file (a sidecar that
// is missing, unreadable or names another hash or size) or holds more than `size` bytes goes, and
// the transfer starts from 0.
struct ResumePoint {
    std::uint64_t offset = 0;
    std::string etag;
};
ResumePoint FindResumePoint(const PartFile& files, const std::string& sha256, std::uint64_t size);

// Records which file the .part holds; written before each attempt (atomically), so that a crash in
// the middle of a transfer still leaves a .part the next start can trust. A weak ETag ("W/...")
// is recorded as none: it cannot vouch for byte ranges.
void WriteSidecar(const PartFile& files, const std::string& sha256, std::uint64_t size, const std::string& etag);

// Both files go; a file that is not there is no failure.
void RemovePartFile(const PartFile& files);

// At start no install runs, so what installs left in `dataFolder` and its subfolders is stale:
// every temporary file of a copy ("k3v0ty2q.mla.temp"), every .part without a valid sidecar or
// older than `maxPartAge`, and every sidecar without its .part go. Logs what it freed; a file that
// cannot be removed is logged and left. Gives the bytes freed.
// Folders in `leaveAlone` are not looked into.
std::uint64_t RemoveStaleTransfers(const std::filesystem::path& dataFolder, engine::Logger& log,
                                   const std::vector<std::filesystem::path>& leaveAlone = {},
                                   std::chrono::hours maxPartAge = std::chrono::hours(24 * 7));

}  // namespace loading
