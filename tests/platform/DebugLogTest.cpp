#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/DebugLog.h"

namespace platform {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing_support::ReadLines;
using testing_support::TempDir;

TEST(DebugLogTest, WritesTheThreeLevelsToItsFile) {
    TempDir dir;
    const auto file = dir / "logs" / "run.log";
    {
        DebugLog log(file, StderrOutput::Off);
        log.Info("Started");
        log.Error("Preferences file is damaged");
        // The line gives the type without its namespace, then the message, then the place in
        // brackets.
        log.Exception(std::make_exception_ptr(engine::ArgumentError("bad key")), "Update of AddonList");
        // Lines are on the disk as soon as they are written.
        EXPECT_EQ(ReadLines(file).size(), 3u);
    }
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], MatchesRegex(R"(\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]+\] \[info\] Started)"));
    EXPECT_THAT(lines[1], EndsWith("[error] Preferences file is damaged"));
    EXPECT_THAT(lines[2], EndsWith("[exception] ArgumentError: bad key (in Update of AddonList)"));
}

// An empty place leaves out the "(in ...)" part, so the first line ends with the message. The
// thrown 42 has no message to read and is logged as an unknown exception, still with its place.
TEST(DebugLogTest, ExceptionWithoutPlaceAndOfForeignKinds) {
    TempDir dir;
    const auto file = dir / "run.log";
    {
        DebugLog log(file, StderrOutput::Off);
        log.Exception(std::make_exception_ptr(std::out_of_range("index 3")), "");
        log.Exception(std::make_exception_ptr(42), "a click handler");
    }
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("[exception] "));
    EXPECT_THAT(lines[0], EndsWith(": index 3"));
    EXPECT_THAT(lines[1], HasSubstr("[exception] unknown exception"));
    EXPECT_THAT(lines[1], EndsWith("(in a click handler)"));
}

// Each log is a temporary in its own block, so the first is closed before the second opens the
// same path.
TEST(DebugLogTest, NewRunStartsTheFileAfresh) {
    TempDir dir;
    const auto file = dir / "run.log";
    { DebugLog(file, StderrOutput::Off).Info("first run"); }
    { DebugLog(file, StderrOutput::Off).Info("second run"); }
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], EndsWith("second run"));
}

TEST(DebugLogTest, FileThatCannotBeOpenedIsAnErrorNamingIt) {
    TempDir dir;
    testing_support::WriteFile(dir / "blocker", "x");
    const auto file = dir / "blocker" / "run.log";
    try {
        DebugLog log(file, StderrOutput::Off);
        FAIL() << "no failure";
    } catch (const engine::EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
    }
}

TEST(DebugLogTest, StderrOnlyLogWorks) {
    DebugLog log;
    ::testing::internal::CaptureStderr();
    log.Info("to stderr");
    log.Error("an error");
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(out, HasSubstr("info"));
    EXPECT_THAT(out, HasSubstr("to stderr"));
    EXPECT_THAT(out, HasSubstr("an error"));
}

}  // namespace
}  // namespace platform
