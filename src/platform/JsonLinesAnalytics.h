#pragma once
// The desktop analytics client: every report is one JSON object on one line of a file (by default
// analytics.jsonl in the data folder), appended and on the disk before the call returns:
//   {"type":"event","name":"Connection error","params":{"Error":"..."},"time":"2024-05-01T12:00:00.000Z"}
//   {"type":"error","message":"...","stackTrace":"","params":{},"time":"..."}
//   {"type":"exception","kind":"ArgumentError","message":"...","params":{},"time":"..."}
//
// Threading:
// 1. Any thread may report; a mutex keeps lines whole and in the order of the calls.
// 2. Each line goes to the file in one write, so that other processes appending to the same file
//    do not cut into it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Logger.h"
#include "engine/ThreadAnnotations.h"
#include "platform/Analytics.h"

namespace platform {

class JsonLinesAnalytics final : public Analytics {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    // Opens (creating it and its folder when missing) `file` for appending; a failure raises the
    // matching engine error naming the file. With `problems`, a file that cannot be opened or
    // written is reported there once instead, and the client drops every report from then on:
    // analytics are a convenience that must not stop the app.
    explicit JsonLinesAnalytics(std::filesystem::path file, Now now = {}, engine::Logger* problems = nullptr);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void ReportEvent(std::string_view name, const AnalyticsParams& params = {}) override;
    void ReportError(std::string_view message, std::string_view stackTrace = {},
                     const AnalyticsParams& params = {}) override;
    void ReportUnhandledException(std::exception_ptr error, const AnalyticsParams& params = {}) override;

    const std::filesystem::path& file() const { return file_; }

    // "2024-05-01T12:00:00.123Z".
    static std::string FormatTime(std::chrono::system_clock::time_point time);

private:
    void Append(std::string line);
    // With a problems log: reports the failure and goes silent; otherwise raises it.
    void Fail(int error, std::string_view action) REQUIRES(mutex_);

    std::filesystem::path file_;
    Now now_;
    engine::Mutex mutex_;
    engine::Logger* problems_;
    int fd_ GUARDED_BY(mutex_) = -1;  // -1 once silent
};

}  // namespace platform
