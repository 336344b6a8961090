#pragma once
// The desktop's ContentOpener: OpenContent(activity, path) hands the file to the desktop's default
// handler by running `<program> <absolute path>` (xdg-open unless told otherwise) through the
// launcher. Its failures are those of the phone's opener:
// - no opener program, or xdg-open's "no handler" (3) and "action failed" (4) statuses:
//   android.content.ActivityNotFoundException;
// - status 2 (no such file): java.io.FileNotFoundException;
// - wrong arguments or status 1: java.lang.IllegalArgumentException;
// - anything else: java.lang.RuntimeException.
#include <memory>
#include <string>

#include "platform/android/PlatformClass.h"
#include "platform/android/ProcessLauncher.h"

namespace platform::android {

class DesktopContentOpener final : public PlatformClass {
public:
    explicit DesktopContentOpener(std::shared_ptr<ProcessLauncher> launcher, std::string program = "xdg-open");
    JavaValue CallStatic(std::string_view method, std::span<const JavaValue> args) override;
    JavaValue GetStatic(std::string_view field) override;

private:
    void OpenContent(std::span<const JavaValue> args);

    std::shared_ptr<ProcessLauncher> launcher_;
    std::string program_;
};

}  // namespace platform::android
