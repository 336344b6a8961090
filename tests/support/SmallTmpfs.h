#pragma once
// SmallTmpfs: a tmpfs of a few pages mounted on a folder for the life of the object, so that a test
// can run out of disk space without touching the machine's own disks. As root it mounts at once;
// otherwise it first moves this process, and every program it starts afterwards, into a user and
// mount namespace of its own, where it may mount (so start the app under test after this). Where
// neither works, reason() says why, for the test's GTEST_SKIP.
#include <cstddef>
#include <filesystem>
#include <string>

namespace testing_support {

class SmallTmpfs {
public:
    // `at` must exist; `bytes` is rounded up to whole pages by the kernel.
    SmallTmpfs(std::filesystem::path at, std::size_t bytes);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }

    // Takes every free byte with one file, so the next write that needs a page fails for want of
    // space; false when the disk never said it was full.
    bool Fill() const;

private:
    std::filesystem::path at_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace testing_support
