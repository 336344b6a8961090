/*
 * Writes the app's log through one spdlog logger that feeds up to two sinks, stderr and a file.
 * The constructor builds the sinks, gives each its own formatter and sets the level; Info, Error
 * and Exception then only hand a finished text to the logger. A log file that cannot be opened
 * makes the constructor raise an engine error instead of spdlog's own.
 */
#include "platform/DebugLog.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/FileErrors.h"

namespace platform {
namespace {

// Exceptions are written at spdlog's "critical" level, which this flag names "exception".
class LevelName final : public spdlog::custom_flag_formatter {
public:
    // Levels without a name of their own here, such as trace, are written as "debug".
    void format(const spdlog::details::log_msg& message, const std::tm&, spdlog::memory_buf_t& out) override {
        const std::string_view name = message.level == spdlog::level::critical ? "exception"
                                      : message.level == spdlog::level::err    ? "error"
                                      : message.level == spdlog::level::warn   ? "warning"
                                      : message.level == spdlog::level::info   ? "info"
                                                                               : "debug";
        out.append(name.data(), name.data() + name.size());
    }
    // spdlog copies a pattern formatter by cloning its custom flags; this one holds no state, so a
    // new object is an equal copy.
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<LevelName>(); }
};

std::unique_ptr<spdlog::formatter> MakeFormatter(bool colour) {
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    // The flag has to be known before set_pattern, which parses the pattern at once. The %^ and %$
    // marks bound the coloured part and are left out for the file.
    formatter->add_flag<LevelName>('*');
    formatter->set_pattern(colour ? "[%Y-%m-%d %H:%M:%S.%e] [%^%*%$] %v" : "[%Y-%m-%d %H:%M:%S.%e] [%*] %v");
    return formatter;
}

// spdlog reports a file it cannot open with its own exception; the app sorts failures by the
// engine's kinds, so the cause is found out again here.
[[noreturn]] void ThrowOpenFailure(const std::filesystem::path& file) {
    // Opens the file again just to get errno. It appends rather than truncates, so existing
    // contents survive, and if this attempt succeeds the cause is lost and EIO stands in for it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int error = fd < 0 ? errno : EIO;
    if (fd >= 0) ::close(fd);
    ThrowFileError(error, "open the log file", file);
}

}  // namespace

// With stderr off and no file the logger has no sinks, and messages go nowhere.
DebugLog::DebugLog(std::optional<std::filesystem::path> file, StderrOutput stderrOutput) {
    std::vector<spdlog::sink_ptr> sinks;
    if (stderrOutput == StderrOutput::On) {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        sink->set_formatter(MakeFormatter(true));
        sinks.push_back(std::move(sink));
    }
    if (file) {
        // A failure to create the folder is not raised here; it shows when the file inside it
        // cannot be opened.
        std::error_code ec;
        if (file->has_parent_path()) std::filesystem::create_directories(file->parent_path(), ec);
        try {
            // The `true` truncates the file, so each new DebugLog starts it empty.
            auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file->string(), true);
            sink->set_formatter(MakeFormatter(false));
            sinks.push_back(std::move(sink));
        } catch (const spdlog::spdlog_ex&) {
            ThrowOpenFailure(*file);
        }
    }
    // Not registered with spdlog's global registry: the log belongs to whoever made it.
    logger_ = std::make_shared<spdlog::logger>("addon-catalog", sinks.begin(), sinks.end());
    logger_->set_level(spdlog::level::info);
    // Flushing from info upwards covers every message the level lets through, so lines already
    // logged are not left in the process's buffer if it crashes.
    logger_->flush_on(spdlog::level::info);
}

DebugLog::~DebugLog() { logger_->flush(); }

// The message is passed as an argument, not as the format, so braces in it are printed as they
// are.
void DebugLog::Info(std::string_view message) { logger_->info("{}", message); }

void DebugLog::Error(std::string_view message) { logger_->error("{}", message); }

// Logged as critical, which LevelName prints as "exception". With `where` set to "startup" the
// line ends in "(in startup)".
void DebugLog::Exception(std::exception_ptr error, std::string_view where) {
    const std::string description = engine::DescribeException(error);
    if (where.empty()) {
        logger_->critical("{}", description);
    } else {
        logger_->critical("{} (in {})", description, where);
    }
}

}  // namespace platform
