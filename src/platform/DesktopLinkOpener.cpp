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

void DesktopLinkOpener::OpenUrl(const std::string& url) {
    if (!IsWebLink(url)) {
        log_.Error("Refused to open \"" + url + "\": only https links are opened");
        return;
    }
    opened_.push_back(url);
    if (!launcher_) return;
    const auto result = launcher_->Run({program_, url});
    using Outcome = android::LaunchResult::Outcome;
    if (result.outcome == Outcome::ProgramNotFound || result.outcome == Outcome::StartFailed)
        log_.Error("Could not open \"" + url + "\": " + program_ + " could not be started");
}

}  // namespace platform
