#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/AtomicFile.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::FolderEntries;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(AtomicFileTest, CreatesTheFileAndItsFolder) {
    TempDir dir;
    const auto file = dir / "a" / "b" / "settings.json";
    ReplaceFileAtomically(file, "{}\n");
    EXPECT_EQ(ReadFile(file), "{}\n");
    EXPECT_THAT(FolderEntries(dir / "a" / "b"), ElementsAre("settings.json"));
}

TEST(AtomicFileTest, ReplacesByRenameAndKeepsTheMode) {
    TempDir dir;
    const auto file = dir / "settings.json";
    WriteFile(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const auto link = dir / "link";
    // A second name for the old file. Writing in place would change what both names read; after a
    // rename the link still reads "old". The renamed file is a new one, so the mode 0640 has to be
    // carried over to it.
    std::filesystem::create_hard_link(file, link);

    ReplaceFileAtomically(file, "new contents");
    EXPECT_EQ(ReadFile(file), "new contents");
    EXPECT_EQ(ReadFile(link), "old");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type, which st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(AtomicFileTest, EmptyAndLargeContents) {
    TempDir dir;
    const auto file = dir / "f";
    ReplaceFileAtomically(file, "");
    EXPECT_EQ(ReadFile(file), "");
    const std::string large(3 * 1024 * 1024, 'x');
    ReplaceFileAtomically(file, large);
    EXPECT_EQ(ReadFile(file), large);
    EXPECT_THAT(FolderEntries(dir.path()), ElementsAre("f"));
}

TEST(AtomicFileTest, FailureLeavesNothingBehindAndNamesThePath) {
    TempDir dir;
    // A folder in the way of the file: the rename fails after the temporary file was written.
    const auto file = dir / "taken";
    // A file cannot be renamed over a folder, and the folder's contents must survive the attempt.
    std::filesystem::create_directories(file / "inside");
    try {
        ReplaceFileAtomically(file, "contents");
        FAIL() << "no failure";
    } catch (const engine::EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
    }
    EXPECT_THAT(FolderEntries(dir.path()), ElementsAre("taken"));
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
}

}  // namespace
}  // namespace platform
