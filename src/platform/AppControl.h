#pragma once
// The app's own run as the platform sees it: quitting ends the frame loop at the end of this
// frame (the window closes and the process exits 0).
//
// Threading:
// 1. Main thread only.
#include <functional>

namespace platform {

class AppControl {
public:
    explicit AppControl(std::function<void()> quit) : quit_(std::move(quit)) {}

    void Quit() {
        quitRequested_ = true;
        if (quit_) quit_();
    }
    bool quitRequested() const { return quitRequested_; }

private:
    std::function<void()> quit_;
    bool quitRequested_ = false;
};

}  // namespace platform
