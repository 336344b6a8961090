/*
 * Checks that the add-on is a regular file, hands its path to the content opener and sorts the
 * answer. An exception on the way is captured in the Attempt, so it can cross threads before
 * Classify rethrows it and lets its type pick the result. OpenAddon runs both halves on the
 * calling thread.
 */
#include "loading/AddonOpener.h"

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/Errors.h"
#include "loading/AndroidContentOpenerWrapper.h"

namespace loading {
namespace {

// The platform names its failure class in the message; only this one means "no app for it".
constexpr std::string_view kActivityNotFound = "ActivityNotFoundException";

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    // A system call would end the path at the NUL and look at a different, shorter one.
    if (path.find('\0') != std::string::npos) throw engine::ArgumentError("the add-on path contains a NUL byte");
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    // A missing file, or a path running through something that is no folder, is an ordinary "no".
    // Other errors, such as a denied folder, throw so that they are not mistaken for a deleted
    // file.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw engine::IoError("cannot look at the add-on file " + path + ": " + ec.message());
    return std::filesystem::is_regular_file(status);
}

AddonOpenResult Unexpected(const std::exception_ptr& error, engine::Logger& log, platform::Analytics& analytics) {
    log.Exception(error, "AddonOpener.OpenAddon");
    analytics.ReportUnhandledException(error);
    return AddonOpenResult::Unknown;
}

}  // namespace

AddonOpenResult AddonOpener::OpenAddon(const std::string& pathToAddon, engine::Logger& log,
                                       platform::Analytics& analytics) {
    return Classify(TryOpen(pathToAddon), log, analytics);
}

AddonOpener::Attempt AddonOpener::TryOpen(const std::string& pathToAddon) {
    static std::mutex oneAtATime;
    // Held through the file check and the platform call, so a second caller waits for the whole
    // first opening.
    std::lock_guard lock(oneAtATime);
    try {
        if (!FileExists(pathToAddon)) return {AddonOpenResult::Deleted, nullptr};
        AndroidContentOpenerWrapper::OpenContent(pathToAddon);
        return {AddonOpenResult::Success, nullptr};
    } catch (...) {
        return {AddonOpenResult::Unknown, std::current_exception()};
    }
}

AddonOpenResult AddonOpener::Classify(const Attempt& attempt, engine::Logger& log, platform::Analytics& analytics) {
    if (!attempt.failure) return attempt.result;
    try {
        std::rethrow_exception(attempt.failure);
    } catch (const engine::AndroidJavaException& e) {
        // The name may stand anywhere in the message, so a package prefix or trailing details do
        // not matter.
        if (std::string_view(e.what()).find(kActivityNotFound) != std::string_view::npos)
            return AddonOpenResult::NotInstalled;
        return Unexpected(attempt.failure, log, analytics);
    } catch (const engine::NotSupportedError&) {
        return AddonOpenResult::NotSuported;
    } catch (...) {
        return Unexpected(attempt.failure, log, analytics);
    }
}

}  // namespace loading
