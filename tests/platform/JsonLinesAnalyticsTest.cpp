#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/JsonLinesAnalytics.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing_support::ReadLines;
using testing_support::TempDir;
using Json = nlohmann::json;

// 1714564800 seconds since 1970 are 12:00:00 UTC on that day, and the remaining 123 milliseconds
// show that fractions are kept.
std::chrono::system_clock::time_point FixedTime() {
    // 2024-05-01T12:00:00.123Z
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1714564800123LL));
}

// Parsing throws on a broken or mixed-up line, so each test that reads through here also checks
// that every line is complete JSON.
std::vector<Json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    for (const auto& line : ReadLines(file)) lines.push_back(Json::parse(line));
    return lines;
}

// The three kinds differ in their fields: an event has a name, an error a message and a stack
// trace, an exception a kind and a message. An error without parameters still has an empty
// "params" object. Comparing parsed values leaves the order of the keys open.
TEST(JsonLinesAnalyticsTest, EachReportIsOneJsonLine) {
    TempDir dir;
    const auto file = dir / "data" / "analytics.jsonl";
    JsonLinesAnalytics analytics(file, &FixedTime);
    analytics.ReportEvent("Connection error",
                          {{"Error", "Cannot resolve destination host"}, {"UrlToFile", "file:///a"}});
    analytics.ReportError("Consent form failed", "at Consent.Show");
    analytics.ReportUnhandledException(std::make_exception_ptr(engine::ArgumentError("bad file key")),
                                       {{"Where", "Load"}});

    // The client is still alive here, so each report has to reach the file without waiting for it
    // to close.
    const auto lines = ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Json::parse(R"({"type":"event","name":"Connection error",
        "params":{"Error":"Cannot resolve destination host","UrlToFile":"file:///a"},
        "time":"2024-05-01T12:00:00.123Z"})"));
    EXPECT_EQ(lines[1], Json::parse(R"({"type":"error","message":"Consent form failed","stackTrace":"at Consent.Show",
        "params":{},"time":"2024-05-01T12:00:00.123Z"})"));
    EXPECT_EQ(lines[2], Json::parse(R"({"type":"exception","kind":"ArgumentError","message":"bad file key",
        "params":{"Where":"Load"},"time":"2024-05-01T12:00:00.123Z"})"));
}

TEST(JsonLinesAnalyticsTest, RealClockGivesIsoTimeInUtc) {
    TempDir dir;
    JsonLinesAnalytics analytics(dir / "analytics.jsonl");
    analytics.ReportEvent("Start");
    const auto lines = ReadJsonLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0]["time"].get<std::string>(),
                MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}Z)"));
    // Without parameters the field is an empty object, not null and not left out.
    EXPECT_EQ(lines[0]["params"], Json::object());
}

TEST(JsonLinesAnalyticsTest, FormatTimeOfKnownInstants) {
    using std::chrono::milliseconds;
    using std::chrono::system_clock;
    EXPECT_EQ(JsonLinesAnalytics::FormatTime(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
    // One millisecond before 1970 has to round down to the second before and count up 999 from
    // there; rounding towards zero would give the wrong second.
    EXPECT_EQ(JsonLinesAnalytics::FormatTime(system_clock::time_point(milliseconds(-1))), "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(JsonLinesAnalytics::FormatTime(FixedTime()), "2024-05-01T12:00:00.123Z");
}

// Each client is a temporary that is gone at the end of its statement, so the second one opens a
// file that already holds a line and must keep it.
TEST(JsonLinesAnalyticsTest, NewClientAppendsToTheFile) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    JsonLinesAnalytics(file, &FixedTime).ReportEvent("first");
    JsonLinesAnalytics(file, &FixedTime).ReportEvent("second");
    const auto lines = ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_EQ(lines[1]["name"], "second");
}

TEST(JsonLinesAnalyticsTest, ReportsFromManyThreadsStayWholeLines) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    JsonLinesAnalytics analytics(file, &FixedTime);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing t; the client
        // is shared by reference and outlives the threads, which are joined below.
        threads.emplace_back([&analytics, t] {
            for (int i = 0; i < 100; ++i) {
                analytics.ReportEvent("tick", {{"thread", std::to_string(t)}, {"i", std::to_string(i)}});
            }
        });
    }
    for (auto& thread : threads) thread.join();
    const auto lines = ReadJsonLines(file);
    // 4 threads with 100 reports each; a lost line would change the count.
    ASSERT_EQ(lines.size(), 400u);
    // Each thread's reports keep their order.
    std::vector<int> next(4, 0);
    for (const auto& line : lines) {
        const int t = std::stoi(line["params"]["thread"].get<std::string>());
        // The counter of each thread starts at 0 and goes up by one per line, so a gap, a repeat
        // or a swap within one thread fails, while the threads may mix freely.
        EXPECT_EQ(std::stoi(line["params"]["i"].get<std::string>()), next[t]++);
    }
}

TEST(JsonLinesAnalyticsTest, TextThatIsNotUtf8IsStillWritten) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    JsonLinesAnalytics analytics(file, &FixedTime);
    // The byte FF never occurs in UTF-8, and the JSON library by default throws when asked to
    // write such text. The check below looks just for "bad", so what stands in for the byte is
    // left open.
    analytics.ReportError(std::string("bad \xff byte"));
    const auto lines = ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0]["message"].get<std::string>(), HasSubstr("bad"));
}

// A thrown value that is not an exception gives the kind "unknown", and a null pointer gives
// "none"; both still produce a line.
TEST(JsonLinesAnalyticsTest, ExceptionReportOfAValueThatIsNotAnException) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    JsonLinesAnalytics analytics(file, &FixedTime);
    analytics.ReportUnhandledException(std::make_exception_ptr(7));
    analytics.ReportUnhandledException(nullptr);
    const auto lines = ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "unknown");
    EXPECT_EQ(lines[1]["kind"], "none");
}

TEST(JsonLinesAnalyticsTest, FileThatCannotBeOpenedIsAnErrorNamingIt) {
    TempDir dir;
    testing_support::WriteFile(dir / "blocker", "x");
    try {
        JsonLinesAnalytics analytics(dir / "blocker" / "analytics.jsonl");
        FAIL() << "no failure";
    } catch (const engine::EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr((dir / "blocker").string()));
    }
}

// Given a log for its problems, the client reports a file it cannot open or write there once and
// drops every later report instead of failing the caller.
TEST(JsonLinesAnalyticsTest, WithAProblemsLogAFailingFileIsToldOnceAndReportsAreDropped) {
    TempDir dir;
    testing_support::WriteFile(dir / "blocker", "x");
    for (const std::filesystem::path& file :
         {dir / "blocker" / "analytics.jsonl", std::filesystem::path("/dev/full")}) {
        SCOPED_TRACE(file.string());
        testing_support::RecordingLogger problems;
        JsonLinesAnalytics analytics(file, &FixedTime, &problems);
        analytics.ReportEvent("Connection error");
        analytics.ReportError("lost");
        ASSERT_EQ(problems.Errors().size(), 1u);
        EXPECT_THAT(problems.lines[0].text, HasSubstr(file.string()));
    }
}

}  // namespace
}  // namespace platform
