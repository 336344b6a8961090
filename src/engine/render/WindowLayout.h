#pragma once
// Where the app's portrait pages go in a desktop window. Phone apps shown on a desktop keep their
// portrait shape: a window wider than 9:16 shows them centred with bars at the sides rather than
// stretched or scaled by the width (which would push the bottom of every page off screen).
namespace engine::render {

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest 9:16 portrait size that fits in `fraction` of a usable area (the display less its
// panels), but never below `minimum`.
PixelSize DefaultPortraitWindow(PixelSize usable, float fraction, PixelSize minimum);

// The part of a drawable of `size` pixels that the pages are drawn in: all of it, unless it is
// wider than 9:16; then a centred 9:16 strip of the full height.
PixelRect PortraitViewport(PixelSize size);

}  // namespace engine::render
