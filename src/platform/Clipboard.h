#pragma once
// The clipboard: SDL's (the desktop's) when the window is open, and always a copy of the last
// text put on it, which headless runs and the automation interface read.
//
// Threading:
// 1. Main thread only (SDL's clipboard belongs to the video thread).
#include <string>

namespace platform {

class Clipboard {
public:
    void SetText(const std::string& text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace platform
