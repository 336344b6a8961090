// Judging a finished request: every row of the mapping with its log lines and reports.
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "loading/LoadStatus.h"

namespace {

using loading::LoadResult;
using loading::LoadStatus;

// One finished request and all it must lead to. The lists are compared whole, so an empty one
// demands silence, and {"error", "info"} fails if the two lines come the other way round.
struct Row {
    const char* name;
    std::int64_t code;
    std::optional<std::string> error;
    LoadResult result;
    std::vector<std::string> log;        // levels, in order
    std::vector<std::string> analytics;  // kinds, in order
};

TEST(LoadStatus, EveryRowGivesItsResultWithItsReportsInOrder) {
    const std::vector<Row> rows = {
        {"200 with a text", 200, "Request timeout", LoadResult::Success, {}, {}},
        {"aborted wins over time-out", 0, "Request aborted after Request timeout", LoadResult::Cancel, {}, {}},
        {"unresolved", 0, "Cannot resolve destination host (x)", LoadResult::ConnectionError, {"info"}, {"event"}},
        {"refused", 0, "Cannot connect to destination host", LoadResult::ConnectionError, {"info"}, {"event"}},
        {"broken receive", 0, "Failed to receive data", LoadResult::ConnectionError, {"info"}, {"event"}},
        {"empty reply", 0, "Received no data in response", LoadResult::ConnectionError, {"info"}, {"event"}},
        {"certificate", 0, "SSL CA certificate error", LoadResult::InternalError, {}, {}},
        {"handshake", 0, "Unable to complete SSL connection", LoadResult::InternalError, {}, {}},
        {"proxy bad gateway", 0, "502 HTTP/1.1 502 Bad Gateway", LoadResult::InternalError, {"info"}, {"event"}},
        {"time-out", 0, "Request timeout", LoadResult::ConnectionError, {"info"}, {"event"}},
        {"other text", 0, "Something odd", LoadResult::UnknownError, {"error", "info"}, {"error", "event"}},
        {"case matters", 0, "request aborted", LoadResult::UnknownError, {"error", "info"}, {"error", "event"}},
        {"empty text", 0, "", LoadResult::UnknownError, {"error"}, {"error"}},
        {"no text", 0, std::nullopt, LoadResult::UnknownError, {"error"}, {"error"}},
        {"404", 404, "HTTP/1.1 404 Not Found", LoadResult::InternalError, {}, {}},
        {"403", 403, "HTTP/1.1 403 Forbidden", LoadResult::UnknownError, {"error"}, {"error"}},
        {"500 with the gateway text",
         500,
         "502 HTTP/1.1 502 Bad Gateway",
         LoadResult::UnknownError,
         {"error"},
         {"error"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::RecordingLogger log;
        testing_support::RecordingAnalytics analytics;
        EXPECT_EQ(LoadStatus(row.code, row.error, "file:///a/b.zip").GetLoadResult(log, analytics), row.result);
        EXPECT_EQ(testing_support::LogLevels(log), row.log);
        EXPECT_EQ(analytics.Kinds(), row.analytics);
    }
}

TEST(LoadStatus, TheEventCarriesTheTextAndLocationAndTheErrorReportSpellsTheStatus) {
    testing_support::RecordingLogger log;
    testing_support::RecordingAnalytics analytics;
    LoadStatus(0, "Weird failure", "http://h/x").GetLoadResult(log, analytics);
    ASSERT_EQ(analytics.calls.size(), 2u);
    EXPECT_EQ(analytics.calls[0].text, "0 Weird failure http://h/x");
    EXPECT_EQ(analytics.calls[0].stackTrace, "");
    EXPECT_EQ(analytics.calls[1].text, "Connection error");
    EXPECT_EQ(analytics.calls[1].params,
              (platform::AnalyticsParams{{"Error", "Weird failure"}, {"UrlToFile", "http://h/x"}}));
    EXPECT_EQ(log.lines[0].text, "0 Weird failure http://h/x");
    EXPECT_EQ(log.lines[1].text, "Weird failure");

    testing_support::RecordingLogger log2;
    LoadStatus(-3, std::nullopt, "u").GetLoadResult(log2, analytics);
    EXPECT_EQ(log2.lines.at(0).text, "-3  u");  // two blanks where the text is missing
}

}  // namespace
