#pragma once
// Links on the desktop: handed to the desktop's default handler (xdg-open) through the same
// launcher as the add-on opener, as an argument vector, never through a shell. Only https links
// go out; anything else is refused with an error line in the log. Every link asked for is kept,
// in order, for the automation interface. Without a launcher (headless runs) links are only kept.
//
// Threading:
// 1. Main thread. The launcher must not wait for the handler (give it no wait limit): the frame
//    loop never waits on a browser.
#include <memory>
#include <string>
#include <vector>

#include "engine/Logger.h"
#include "platform/LinkOpener.h"
#include "platform/android/ProcessLauncher.h"

namespace platform {

class DesktopLinkOpener final : public LinkOpener {
public:
    DesktopLinkOpener(std::shared_ptr<android::ProcessLauncher> launcher, engine::Logger& log,
                      std::string program = "xdg-open");

    void OpenUrl(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::shared_ptr<android::ProcessLauncher> launcher_;
    engine::Logger& log_;
    std::string program_;
    std::vector<std::string> opened_;
};

}  // namespace platform
