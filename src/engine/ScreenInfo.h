#pragma once
// The screen as the app sees it: size in pixels and the safe area (the part not covered by
// notches or system bars), with y measured from the bottom as on the phone.
// Plain data.

namespace engine {

struct ScreenInfo {
    float width = 1080;
    float height = 1920;
    float safeX = 0, safeY = 0, safeWidth = 1080, safeHeight = 1920;
};

// A screen without cut-outs: the safe area is the whole screen.
ScreenInfo PlainScreen(float width, float height);

// The same screen at a new size, as a window reports it: the cut-outs keep their share of the
// screen, so a notch shown at half the size is half as tall. A size that is not positive (a
// minimised window) leaves the screen as it was, so no later size is divided by zero.
ScreenInfo Resized(const ScreenInfo& screen, float width, float height);

}  // namespace engine
