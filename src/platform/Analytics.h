#pragma once
// The analytics client: named events with parameters, error reports and reports of unexpected
// failures.
#include <exception>
#include <map>
#include <string>
#include <string_view>

namespace platform {

using AnalyticsParams = std::map<std::string, std::string>;

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void ReportEvent(std::string_view name, const AnalyticsParams& params = {}) = 0;
    // `stackTrace` is the call stack as text, or empty when the reporter has none.
    virtual void ReportError(std::string_view message, std::string_view stackTrace = {},
                             const AnalyticsParams& params = {}) = 0;
    // A failure nobody expected. A report that only has a message wraps it in an exception
    // (engine::EngineError) so that every report names a kind.
    virtual void ReportUnhandledException(std::exception_ptr error, const AnalyticsParams& params = {}) = 0;
};

}  // namespace platform
