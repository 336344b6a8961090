#pragma once
// Opens a web link with whatever the platform hands links to (the store app, a browser). The
// caller does not wait for it and is not told the outcome.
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
};

}  // namespace platform
