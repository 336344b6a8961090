/*
 * Checks that an errno value is turned into the matching engine exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/Errors.h"
#include "platform/FileErrors.h"

namespace platform {
namespace {

using ::testing::HasSubstr;

// A full disk is caught by hand because its text matters too: it must open with "Disk full." and
// name the path. For the other codes the type is enough.
TEST(FileErrorsTest, NoSpaceGivesADiskFullMessageNamingThePath) {
    try {
        ThrowFileError(ENOSPC, "write", "/data/addons/bus.zip");
        FAIL() << "no failure";
    } catch (const engine::DiskFullError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("Disk full."));
        EXPECT_THAT(e.what(), HasSubstr("/data/addons/bus.zip"));
    }
    EXPECT_THROW(ThrowFileError(EACCES, "write", "/x"), engine::AccessDeniedError);
    EXPECT_THROW(ThrowFileError(ENOENT, "read", "/x"), engine::FileNotFoundError);
    EXPECT_THROW(ThrowFileError(EIO, "read", "/x"), engine::IoError);
}

}  // namespace
}  // namespace platform
