#include "platform/DesktopLinkOpener.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// An https link without spaces or control characters: the handler gets it as one argument, and
// it can never be read as an option or a local file.
bool IsWebLink(const std::string& url) {
    return url.starts_with("https://") && url.size() > 8 && std::none_of(url.begin(), url.end(), [](char c) {
               return std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
           });
}

}  // namespace

DesktopLinkOpener::DesktopLinkOpener(std::shared_ptr<android::ProcessLauncher> launcher, engine::Logger& log,
                                     std::string program)
    : launcher_(std::move(launcher)), log_(log), program_(std::move(program)) {}

DesktopLinkOpener::~DesktopLinkOpener() {
    // A handler may stay open for as long as its browser does: quitting does not wait for it.
    for (auto& launch : launches_)
        if (launch.joinable()) launch.detach();
}

void DesktopLinkOpener::OpenUrl(const std::string& url) {
    if (!IsWebLink(url)) {
        log_.Error("Refused to open \"" + url + "\": only https links are opened");
        return;
    }
    opened_.push_back(url);
    if (!launcher_) return;
    launches_.emplace_back(
        [launcher = launcher_, unopened = unopened_, argv = std::vector<std::string>{program_, url}] {
            const auto result = launcher->Run(argv);
            using Outcome = android::LaunchResult::Outcome;
            const bool failed = result.outcome == Outcome::ProgramNotFound || result.outcome == Outcome::StartFailed ||
                                (result.outcome == Outcome::Exited && result.exitStatus != 0);
            if (!failed) return;
            std::lock_guard lock(unopened->mutex);
            unopened->links.push_back(argv[1]);
        });
}

std::vector<std::string> DesktopLinkOpener::TakeUnopened() {
    std::vector<std::string> links;
    {
        std::lock_guard lock(unopened_->mutex);
        links.swap(unopened_->links);
    }
    for (const auto& url : links)
        log_.Error("Could not open \"" + url + "\": " + program_ + " found nothing to open it with");
    return links;
}

void DesktopLinkOpener::WaitForLaunches() {
    for (auto& launch : launches_)
        if (launch.joinable()) launch.join();
    launches_.clear();
}

}  // namespace platform
