#pragma once
// The painted pictures the templates use: icons and rounded rectangles, white on transparent so
// that an image's colour tints them. Each is painted once per run and shared; the cache may be
// filled from any thread (templates are also built by tests and tools off the main thread).
#include "engine/Texture.h"

namespace content {

enum class Icon {
    Logo,
    Download,
    Check,
    NoSignal,
    Shield,
    Gear,
    Grid,
    Document,
    Back,
    Retry,
    Star,
    Share,
    Apps,
    Sound,
    SoundOff,
    Globe,
    Exit,
    Search,
};

engine::Sprite IconSprite(Icon icon);
// A rounded rectangle of exactly this many canvas units, so its corners stay round at any size.
// Sizes below one unit count as one; the radius is at most half the shorter side.
engine::Sprite RoundedSprite(int width, int height, int radius);

}  // namespace content
