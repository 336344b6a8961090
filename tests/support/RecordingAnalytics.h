#pragma once
// An analytics client that keeps every report in the order it came, for tests to read back.
#include <string>
#include <vector>

#include "engine/Logger.h"
#include "platform/Analytics.h"

namespace testing_support {

class RecordingAnalytics : public platform::Analytics {
public:
    struct Call {
        std::string kind;  // "event", "error", "unhandled"
        std::string text;  // event name, error message, or the failure's description
        platform::AnalyticsParams params;
        std::string stackTrace;  // of an error
    };

    void ReportEvent(std::string_view name, const platform::AnalyticsParams& params) override {
        calls.push_back({"event", std::string(name), params, {}});
    }
    void ReportError(std::string_view message, std::string_view stackTrace,
                     const platform::AnalyticsParams& params) override {
        calls.push_back({"error", std::string(message), params, std::string(stackTrace)});
    }
    void ReportUnhandledException(std::exception_ptr error, const platform::AnalyticsParams& params) override {
        calls.push_back({"unhandled", engine::DescribeException(error), params, {}});
    }

    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.kind);
        return out;
    }
    std::vector<Call> Of(const std::string& kind) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // Names of the events, texts of the unhandled failures.
    std::vector<std::string> events() const { return Texts("event"); }
    std::vector<Call> errors() const { return Of("error"); }
    std::vector<std::string> unhandled() const { return Texts("unhandled"); }

    std::vector<Call> calls;

private:
    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c.text);
        return out;
    }
};

}  // namespace testing_support
