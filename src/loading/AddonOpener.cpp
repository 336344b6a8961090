#include "loading/AddonOpener.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/Errors.h"
#include "loading/AndroidContentOpenerWrapper.h"

namespace loading {
namespace {

// The platform names its failure class in the message; only this one means "no app for it".
constexpr std::string_view kActivityNotFound = "ActivityNotFoundException";

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    if (path.find('\0') != std::string::npos) throw engine::ArgumentError("the add-on path contains a NUL byte");
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw engine::IoError("cannot look at the add-on file " + path + ": " + ec.message());
    return std::filesystem::is_regular_file(status);
}

AddonOpenResult Unexpected(engine::Logger& log, platform::Analytics& analytics) {
    auto error = std::current_exception();
    log.Exception(error, "AddonOpener.OpenAddon");
    analytics.ReportUnhandledException(error);
    return AddonOpenResult::Unknown;
}

}  // namespace

const char* ToString(AddonOpenResult result) {
    switch (result) {
        case AddonOpenResult::Success:
            return "Success";
        case AddonOpenResult::Deleted:
            return "Deleted";
        case AddonOpenResult::NotInstalled:
            return "NotInstalled";
        case AddonOpenResult::NotSuported:
            return "NotSuported";
        case AddonOpenResult::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

AddonOpenResult AddonOpener::OpenAddon(const std::string& pathToAddon, engine::Logger& log,
                                       platform::Analytics& analytics) {
    try {
        if (!FileExists(pathToAddon)) return AddonOpenResult::Deleted;
        AndroidContentOpenerWrapper::OpenContent(pathToAddon);
        return AddonOpenResult::Success;
    } catch (const engine::AndroidJavaException& e) {
        if (std::string_view(e.what()).find(kActivityNotFound) != std::string_view::npos)
            return AddonOpenResult::NotInstalled;
        return Unexpected(log, analytics);
    } catch (const engine::NotSupportedError&) {
        return AddonOpenResult::NotSuported;
    } catch (...) {
        return Unexpected(log, analytics);
    }
}

}  // namespace loading
