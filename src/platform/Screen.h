#pragma once
// The screen the app is laid out on: its size in pixels, its safe area (the part not covered by a
// notch, a status bar or a gesture bar) and its density. As on the phone, the safe area's y is
// measured from the BOTTOM of the screen upwards.
//
// Threading:
// 1. Main thread only.
#include "engine/Math.h"

namespace platform {

struct DevicePreset;

class Screen {
public:
    // A screen without cut-outs: the safe area is the whole screen.
    Screen(int width, int height, float dpi);
    Screen(int width, int height, engine::Rect safeArea, float dpi);
    explicit Screen(const DevicePreset& preset);

    int width() const { return width_; }
    int height() const { return height_; }
    engine::Rect safeArea() const { return safeArea_; }
    float dpi() const { return dpi_; }

    // A new size, as the window reports it. The cut-outs keep their share of the screen, so a
    // preset with a notch shown in a window of half its size has a notch of half the height.
    void SetSize(int width, int height);
    void SetSafeArea(engine::Rect safeArea);
    void SetDpi(float dpi) { dpi_ = dpi; }

private:
    int width_;
    int height_;
    engine::Rect safeArea_;
    float dpi_;
};

}  // namespace platform
