#pragma once
// Where the app's portrait pages go in a desktop window. Phone apps shown on a desktop keep their
// portrait shape: a window wider than 9:16 shows them centred with bars at the sides rather than
// stretched or scaled by the width (which would push the bottom of every page off screen).
#include "engine/render/DrawList.h"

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

// The window for a size asked for: as asked when it fits in the usable area; otherwise the largest
// 9:16 portrait that fits both `fraction` of the usable area and the size asked for, so that no page
// runs off the screen (a window larger than the display would put the bottom of every page, and
// the buttons there, out of reach).
PixelSize FitAskedWindow(PixelSize asked, PixelSize usable, float fraction);

// The part of a drawable of `size` pixels that the pages are drawn in: all of it, unless it is
// wider than 9:16; then a centred 9:16 strip of the full height.
PixelRect PortraitViewport(PixelSize size);

// A list whose 3D view was painted for the whole window (DrawList::worldWidth) made ready to paint
// across the whole drawable: the view stays where it is and the other commands, laid out in the
// portrait strip, move into the strip's place. The 3D view of a scene fills a landscape window
// while its pages stay a portrait strip.
DrawList PlaceAcrossWindow(const DrawList& list, PixelRect strip);

}  // namespace engine::render
