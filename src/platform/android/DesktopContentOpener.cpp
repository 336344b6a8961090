/*
 * Checks the arguments of an open request, turns the path into an absolute one, runs the opener
 * program through the launcher and translates the launch result into a normal return or a
 * Java-named exception. CallStatic is the way in, and OpenContent does the work. Callers see only
 * success or an exception, since the call has no result value.
 */
#include "platform/android/DesktopContentOpener.h"

#include <cstring>
#include <filesystem>

#include "engine/Errors.h"
#include "platform/android/DesktopBridgeNames.h"

namespace platform::android {
namespace {

[[noreturn]] void Throw(std::string_view javaClass, const std::string& message) {
    throw engine::AndroidJavaException(std::string(javaClass), message);
}

}  // namespace

DesktopContentOpener::DesktopContentOpener(std::shared_ptr<ProcessLauncher> launcher, std::string program)
    : launcher_(std::move(launcher)), program_(std::move(program)) {
    // The members are checked, not the parameters, which were moved from in the initializer list.
    if (!launcher_) throw engine::ArgumentError("the content opener needs a process launcher");
    if (program_.empty()) throw engine::ArgumentError("the content opener needs a program to open files with");
}

JavaValue DesktopContentOpener::CallStatic(std::string_view method, std::span<const JavaValue> args) {
    // A wrong name throws here, so the code below runs for OpenContent alone. The empty JavaValue
    // returned afterwards is the void result.
    if (method != OpenContentMethod) ThrowNoSuchMethod(ContentOpenerClassName, method);
    OpenContent(args);
    return {};
}

JavaValue DesktopContentOpener::GetStatic(std::string_view field) { ThrowNoSuchField(ContentOpenerClassName, field); }

void DesktopContentOpener::OpenContent(std::span<const JavaValue> args) {
    constexpr std::string_view illegal = "java.lang.IllegalArgumentException";
    // The count is checked first because the lines below index args[0] and args[1].
    if (args.size() != 2)
        Throw(illegal, "OpenContent takes (Activity, String), got " + std::to_string(args.size()) + " arguments");
    // The activity only has to be a non-null object; its class is not checked and it plays no part
    // in the launch.
    const auto* activity = std::get_if<AndroidJavaObject>(&args[0]);
    if (!activity || activity->IsNull())
        Throw(illegal, "OpenContent needs an activity as its first argument, got " +
                           std::string(activity ? "null" : JavaTypeName(args[0])));
    const auto* path = std::get_if<std::string>(&args[1]);
    if (!path)
        Throw(illegal, "OpenContent needs a path as its second argument, got " + std::string(JavaTypeName(args[1])));
    if (path->empty()) Throw(illegal, "OpenContent was given an empty path");
    // Program arguments are C strings, so a NUL would cut the path short. Raising it here also
    // gives the caller a Java exception instead of the launcher's ArgumentError.
    if (path->find('\0') != std::string::npos) Throw(illegal, "OpenContent was given a path with a NUL byte");

    // An absolute path can never be taken for an option of the opener program.
    const std::string target = std::filesystem::absolute(*path).lexically_normal().string();
    // The path was normalized as text only, so the file need not exist and symbolic links are not
    // resolved: with /data as the working directory, "files/../a.zip" is passed as /data/a.zip.
    const LaunchResult result = launcher_->Run({program_, target});
    const std::string noActivity = "No Activity found to handle " + target;
    switch (result.outcome) {
        case LaunchResult::Outcome::Exited:
            // Each case returns or throws, so control never falls through into StillRunning. That
            // depends on Throw being [[noreturn]] and on the default case staying in place.
            switch (result.exitStatus) {
                case 0:
                    return;
                case 1:
                    Throw(illegal, program_ + " refused its arguments for " + target);
                case 2:
                    Throw("java.io.FileNotFoundException", target + " (" + program_ + " found no such file)");
                case 3:
                    Throw(ActivityNotFoundException, noActivity + " (" + program_ + " found no handler)");
                case 4:
                    Throw(ActivityNotFoundException, noActivity + " (" + program_ + " failed to open it)");
                default:
                    Throw("java.lang.RuntimeException",
                          program_ + " ended with status " + std::to_string(result.exitStatus) + " for " + target);
            }
        // A handler that stays open past the launcher's wait counts as a successful open.
        case LaunchResult::Outcome::StillRunning:
            return;
        case LaunchResult::Outcome::ProgramNotFound:
            Throw(ActivityNotFoundException, noActivity + " (" + program_ + " is not installed)");
        case LaunchResult::Outcome::Killed:
            Throw("java.lang.RuntimeException",
                  program_ + " was killed by signal " + std::to_string(result.signal) + " while opening " + target);
        case LaunchResult::Outcome::StartFailed:
            Throw("java.lang.RuntimeException",
                  program_ + " could not be started: " + std::string(std::strerror(result.error)));
    }
    // Reached only if the outcome matches no case above, such as an enumerator added without
    // handling here.
    Throw("java.lang.RuntimeException", "unknown launch outcome");
}

}  // namespace platform::android
