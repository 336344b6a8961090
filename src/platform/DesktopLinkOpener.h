#pragma once
// Links on the desktop: handed to the desktop's default handler (xdg-open) through the same
// launcher as the add-on opener, as an argument vector, never through a shell. Only https links
// go out; anything else is refused with an error line in the log. Every link asked for is kept,
// in order, for the automation interface. Without a launcher (headless runs) links are only kept.
//
// The handler is run on a thread of its own, which waits for it as long as the launcher does: a
// handler that could not be started or that ended with a failure (xdg-open finds no browser)
// makes the link unopened, told by TakeUnopened with an error line in the log.
//
// Threading:
// 1. OpenUrl, TakeUnopened and WaitForLaunches run on the main thread; each launch runs on a
//    detached thread of its own, which touches only the launcher and the shared list below.
// 2. The launch threads and the main thread share the list of unopened links, under a mutex.
// 3. The main thread collects that list in TakeUnopened (the shell polls it once a frame).
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Logger.h"
#include "platform/LinkOpener.h"
#include "platform/android/ProcessLauncher.h"

namespace platform {

class DesktopLinkOpener final : public LinkOpener {
public:
    DesktopLinkOpener(std::shared_ptr<android::ProcessLauncher> launcher, engine::Logger& log,
                      std::string program = "xdg-open");
    ~DesktopLinkOpener() override;
    DesktopLinkOpener(const DesktopLinkOpener&) = delete;
    DesktopLinkOpener& operator=(const DesktopLinkOpener&) = delete;

    void OpenUrl(const std::string& url) override;
    std::vector<std::string> TakeUnopened() override;
    const std::vector<std::string>& opened() const { return opened_; }
    // Waits until every launch so far has ended (for tests that look at the outcome).
    void WaitForLaunches();

private:
    struct Unopened {
        std::mutex mutex;
        std::vector<std::string> links;
    };

    std::shared_ptr<android::ProcessLauncher> launcher_;
    engine::Logger& log_;
    std::string program_;
    std::vector<std::string> opened_;
    std::shared_ptr<Unopened> unopened_ = std::make_shared<Unopened>();
    std::vector<std::thread> launches_;
};

}  // namespace platform
