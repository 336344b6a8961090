#pragma once
// An analytics client that drops everything, for the benchmarks that run the loaders.
#include <exception>
#include <string_view>

#include "platform/Analytics.h"

namespace bench {

class NoAnalytics final : public platform::Analytics {
public:
    void ReportEvent(std::string_view, const platform::AnalyticsParams&) override {}
    void ReportError(std::string_view, std::string_view, const platform::AnalyticsParams&) override {}
    void ReportUnhandledException(std::exception_ptr, const platform::AnalyticsParams&) override {}
};

}  // namespace bench
