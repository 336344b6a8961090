#pragma once
// The desktop debug log: spdlog lines on stderr and, with `--log FILE`, in that file too. Three
// levels are in use, written as "info", "error" and "exception"; an exception line holds the
// failure's kind and message and says where it was caught.
//
// Threading:
// 1. Any thread may write; spdlog's sinks lock for each line.
// 2. Every line is flushed as it is written, so that a crash loses nothing that was logged.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Logger.h"

namespace spdlog {
class logger;
}

namespace platform {

enum class StderrOutput { On, Off };

class DebugLog final : public engine::Logger {
public:
    // The file, when given, is started afresh. Failing to open it raises the matching engine error
    // naming the file.
    explicit DebugLog(std::optional<std::filesystem::path> file = std::nullopt,
                      StderrOutput stderrOutput = StderrOutput::On);
    ~DebugLog() override;
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    void Info(std::string_view message) override;
    void Error(std::string_view message) override;
    void Exception(std::exception_ptr error, std::string_view where) override;

private:
    std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace platform
