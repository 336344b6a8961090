#pragma once
// Opens a web link with whatever the platform hands links to (the store app, a browser). The
// caller does not wait for it; a link that nothing could open (no browser, no handler) is told
// later, by TakeUnopened, so that the app can say so.
//
// Threading:
// 1. Main thread; OpenUrl returns at once.
#include <string>
#include <vector>

namespace platform {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void OpenUrl(const std::string& url) = 0;
    // The links that nothing could open since the last call, oldest first.
    virtual std::vector<std::string> TakeUnopened() = 0;
};

}  // namespace platform
