#pragma once
// What the window hands to the frame loop, already translated from SDL.
#include "engine/Keys.h"

namespace engine::render {

struct PlatformEvent {
    // KeyUp comes last so that the kinds before it keep their values; it lets held keys (the driving
    // scene's axes) be told from presses.
    enum class Kind { Quit, PointerDown, PointerUp, PointerMove, KeyDown, FocusLost, FocusGained, Resized, KeyUp };
    Kind kind = Kind::Quit;
    float x = 0, y = 0;  // window pixels, top-left origin
    Key key = Key::Back;
    int width = 0, height = 0;  // Resized
};

}  // namespace engine::render
