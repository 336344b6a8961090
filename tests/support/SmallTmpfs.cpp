/*
 * Mounts a size-limited tmpfs in the constructor, fills it on request and detaches it in the
 * destructor. A mount refused for lack of permission is tried once more after the process has
 * entered its own namespaces, and that move outlasts the object. The outcome is kept as a flag and
 * a reason, so a failed mount does not throw.
 */
#include "support/SmallTmpfs.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace testing_support {

namespace {

std::string Describe(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

bool WriteProcFile(const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    // Pushes the buffered text to the kernel now, so a refused write shows in the stream's state
    // before it is returned.
    out.flush();
    return static_cast<bool>(out);
}

// Becomes root of a user namespace that maps only our own ids, with a mount namespace of its own
// whose mounts nobody outside sees.
bool EnterOwnNamespaces(std::string& reason) {
    // Read before unshare: inside the new namespace the ids stay unmapped until the maps are
    // written, and would read as the overflow id.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        reason = Describe("no user and mount namespace can be made (unshare)", errno);
        return false;
    }
    // The order matters: without privileges the kernel accepts gid_map only once setgroups is
    // denied. For uid 1000 the map reads "0 1000 1", making that one user root inside.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        reason = "the user namespace's id maps cannot be written";
        return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        reason = Describe("the namespace's mounts cannot be made private", errno);
        return false;
    }
    return true;
}

}  // namespace

SmallTmpfs::SmallTmpfs(std::filesystem::path at, std::size_t bytes) : at_(std::move(at)) {
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
        mounted_ = true;
        return;
    }
    // Saved at once, since building the message may change errno.
    const int error = errno;
    reason_ = Describe("mount", error);
    if (error != EPERM || ::geteuid() == 0) return;
    if (!EnterOwnNamespaces(reason_)) return;
    if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        reason_ = Describe("mount inside a user namespace", errno);
        return;
    }
    mounted_ = true;
    reason_.clear();
}

SmallTmpfs::~SmallTmpfs() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
}

bool SmallTmpfs::Fill() const {
    const int fd = ::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string block(4096, 'x');
    bool full = false;
    while (true) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A short write just loops again; only ENOSPC counts as full, and other errors give
            // false.
            full = errno == ENOSPC;
            break;
        }
        if (n == 0) break;
    }
    ::close(fd);
    return full;
}

}  // namespace testing_support
