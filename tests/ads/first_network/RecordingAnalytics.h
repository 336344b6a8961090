/*
 * Each report is appended to a public list in order of arrival, so a test can check both content
 * and count. Texts are copied into strings, since the views passed in need not outlive the call.
 * Exceptions are stored as their description, and the parameters are dropped.
 */
#pragma once
// An analytics client that keeps what it was sent.
#include <string>
#include <vector>

#include "engine/Logger.h"
#include "platform/Analytics.h"

namespace admob_test {

class RecordingAnalytics final : public platform::Analytics {
public:
    struct Error {
        std::string message;
        std::string stackTrace;
    };
    void ReportEvent(std::string_view name, const platform::AnalyticsParams&) override { events.emplace_back(name); }
    void ReportError(std::string_view message, std::string_view stackTrace, const platform::AnalyticsParams&) override {
        errors.push_back({std::string(message), std::string(stackTrace)});
    }
    void ReportUnhandledException(std::exception_ptr error, const platform::AnalyticsParams&) override {
        unhandled.push_back(engine::DescribeException(error));
    }

    std::vector<std::string> events;
    std::vector<Error> errors;
    std::vector<std::string> unhandled;
};

}  // namespace admob_test
