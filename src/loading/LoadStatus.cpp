/*
 * Judges a finished request by its response code first and, only when that code is 0, by phrases
 * in its error text. The matching table row supplies the result and says whether an analytics
 * event goes out; outcomes that no rule covers become UnknownError and are reported as errors.
 * Both reporting helpers write to the log as well as to analytics.
 */
#include "loading/LoadStatus.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "engine/Logger.h"
#include "platform/Analytics.h"

namespace loading {
namespace {

enum class Report { None, Event };

struct TextRule {
    std::string_view phrase;
    LoadResult result;
    Report report;
};

// Checked in this order; the first phrase found in the error text decides.
constexpr std::array kTextRules{
    TextRule{"Request aborted", LoadResult::Cancel, Report::None},
    TextRule{"Cannot resolve destination host", LoadResult::ConnectionError, Report::Event},
    TextRule{"Cannot connect to destination host", LoadResult::ConnectionError, Report::Event},
    TextRule{"Failed to receive data", LoadResult::ConnectionError, Report::Event},
    TextRule{"Received no data in response", LoadResult::ConnectionError, Report::Event},
    TextRule{"SSL CA certificate error", LoadResult::InternalError, Report::None},
    TextRule{"Unable to complete SSL connection", LoadResult::InternalError, Report::None},
    TextRule{"502 HTTP/1.1 502 Bad Gateway", LoadResult::InternalError, Report::Event},
    TextRule{"Request timeout", LoadResult::ConnectionError, Report::Event},
};

}  // namespace

LoadResult LoadStatus::GetLoadResult(engine::Logger& log, platform::Analytics& analytics) const {
    if (responseCode_ == 200) return LoadResult::Success;
    if (responseCode_ == 404) return LoadResult::InternalError;
    // Any other code settles the matter with the error text unjudged: 503 gives UnknownError
    // whatever the text says.
    if (responseCode_ != 0) {
        ReportError(log, analytics);
        return LoadResult::UnknownError;
    }
    if (!_error || _error->empty()) {
        ReportError(log, analytics);
        return LoadResult::UnknownError;
    }
    // The search is case-sensitive and finds a phrase anywhere in the text; the check above makes
    // the dereference valid.
    for (const auto& rule : kTextRules) {
        if (_error->find(rule.phrase) == std::string::npos) continue;
        if (rule.report == Report::Event) ReportEvent(log, analytics);
        return rule.result;
    }
    // Text that fits no phrase is reported both ways, as an error and as an event.
    ReportError(log, analytics);
    ReportEvent(log, analytics);
    return LoadResult::UnknownError;
}

void LoadStatus::ReportEvent(engine::Logger& log, platform::Analytics& analytics) const {
    const platform::AnalyticsParams params{{"Error", _error.value_or("")}, {"UrlToFile", urlToFile_}};
    analytics.ReportEvent("Connection error", params);
    log.Info(_error.value_or(""));
}

void LoadStatus::ReportError(engine::Logger& log, platform::Analytics& analytics) const {
    // A missing error text leaves its place empty, so code 503 for "u" gives "503  u" with two
    // spaces.
    const std::string message = fmt::format("{} {} {}", responseCode_, _error.value_or(""), urlToFile_);
    log.Error(message);
    analytics.ReportError(message, "");
}

}  // namespace loading
