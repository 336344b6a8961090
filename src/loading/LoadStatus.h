#pragma once
// LoadStatus: what one request of the web file downloader ended with, and how that outcome is
// judged. Judging it also tells the debug log and the analytics client about the failures worth
// knowing of, once per call.
#include <cstdint>
#include <optional>
#include <string>

#include "loading/LoadResult.h"

namespace engine {
class Logger;
}
namespace platform {
class Analytics;
}

namespace loading {

class LoadStatus {
public:
    LoadStatus(std::int64_t responseCode, std::optional<std::string> error, std::string urlToFile)
        : responseCode_(responseCode), _error(std::move(error)), urlToFile_(std::move(urlToFile)) {}

    // Failures raised by the log or the analytics client pass through.
    LoadResult GetLoadResult(engine::Logger& log, platform::Analytics& analytics) const;

    // 0 when there was no HTTP answer; 200 also when the file was already in place.
    std::int64_t ResponseCode() const { return responseCode_; }
    // None or empty when the request reported no error.
    const std::optional<std::string>& Error() const { return _error; }
    const std::string& UrlToFile() const { return urlToFile_; }

private:
    void ReportEvent(engine::Logger& log, platform::Analytics& analytics) const;
    void ReportError(engine::Logger& log, platform::Analytics& analytics) const;

    std::int64_t responseCode_;
    std::optional<std::string> _error;
    std::string urlToFile_;
};

}  // namespace loading
