#include "platform/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Errors.h"
#include "platform/FileErrors.h"

namespace platform {
namespace {

using Json = nlohmann::json;

Json ParamsObject(const AnalyticsParams& params) {
    Json object = Json::object();
    for (const auto& [key, value] : params) object[key] = value;
    return object;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Now now, engine::Logger* problems)
    : file_(std::move(file)), now_(now ? std::move(now) : Now(&std::chrono::system_clock::now)), problems_(problems) {
    engine::MutexLock lock(mutex_);  // nobody else can report yet; Fail wants it held
    if (file_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec) {
            Fail(ec.value(), "create the folder of");
            return;
        }
    }
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) Fail(errno, "open");
}

void JsonLinesAnalytics::Fail(int error, std::string_view action) {
    // Closed before anything is raised, so the client is silent afterwards whether the failure is
    // thrown or logged. The errno value came in as an argument, so close cannot change it.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    try {
        ThrowFileError(error, std::string(action) + " the analytics file", file_);
    } catch (const engine::EngineError& e) {
        // A bare throw passes on the same object, so the caller still sees DiskFullError or the
        // like, not the base class.
        if (!problems_) throw;
        problems_->Error(fmt::format("Analytics are off for the rest of this run: {}", e.what()));
    }
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

std::string JsonLinesAnalytics::FormatTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count();
    auto seconds = static_cast<std::time_t>(millis / 1000);
    auto fraction = millis % 1000;
    // Division truncates toward zero: -1 ms gives 0 seconds and fraction -1, which becomes 999 and
    // second -1, so 1969-12-31T23:59:59.999Z.
    if (fraction < 0) {  // before 1970: the fraction counts up from the second before
        fraction += 1000;
        seconds -= 1;
    }
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, fraction);
}

void JsonLinesAnalytics::ReportEvent(std::string_view name, const AnalyticsParams& params) {
    Json line;
    line["type"] = "event";
    line["name"] = std::string(name);
    line["params"] = ParamsObject(params);
    line["time"] = FormatTime(now_());
    // Indent -1 keeps the object on one line, and `replace` turns bytes that are not UTF-8 into
    // U+FFFD where dump would otherwise throw.
    Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void JsonLinesAnalytics::ReportError(std::string_view message, std::string_view stackTrace,
                                     const AnalyticsParams& params) {
    Json line;
    line["type"] = "error";
    line["message"] = std::string(message);
    line["stackTrace"] = std::string(stackTrace);
    line["params"] = ParamsObject(params);
    line["time"] = FormatTime(now_());
    Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void JsonLinesAnalytics::ReportUnhandledException(std::exception_ptr error, const AnalyticsParams& params) {
    Json line;
    line["type"] = "exception";
    try {
        // A null pointer must not be rethrown; it falls through to kind "none".
        if (error) std::rethrow_exception(error);
        line["kind"] = "none";
        line["message"] = "";
    } catch (const std::exception& e) {
        line["kind"] = engine::ExceptionKindName(e);
        line["message"] = e.what();
    } catch (...) {
        line["kind"] = "unknown";
        line["message"] = "a value that is not a std::exception";
    }
    line["params"] = ParamsObject(params);
    line["time"] = FormatTime(now_());
    Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void JsonLinesAnalytics::Append(std::string line) {
    line += '\n';
    engine::MutexLock lock(mutex_);
    if (fd_ < 0) return;  // silent after a reported failure
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return Fail(errno, "write");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace platform
