#pragma once
// What the window hands to the frame loop, already translated from SDL.
#include <string>

#include "engine/Keys.h"

namespace engine::render {

struct PlatformEvent {
    // New kinds go last so that the kinds before them keep their values. KeyUp lets held keys (the
    // driving scene's axes) be told from presses. Background and Foreground are the window
    // minimized or hidden and its return, as a phone app goes to the background; focus alone is no
    // such change on a desktop, where windows lose it all the time. Text is typed or pasted text,
    // Composition the input method's text being composed.
    enum class Kind {
        Quit,
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        Background,
        Foreground,
        Resized,
        KeyUp,
        Wheel,
        Text,
        Composition,
        SecondaryDown,  // the right mouse button, which the driving scene looks around with
        SecondaryUp
    };
    Kind kind = Kind::Quit;
    float x = 0, y = 0;  // window pixels, top-left origin (Wheel: where the pointer is)
    float notches = 0;   // Wheel: > 0 further down the content, as a wheel turned towards the user
    // PointerMove: the motion itself, in window pixels, as the device reported it. A window that
    // changes size moves where the pointer sits in the app without any motion.
    float dx = 0, dy = 0;
    Key key = Key::Back;
    int width = 0, height = 0;  // Resized
    std::string text;           // Text, Composition: UTF-8
};

}  // namespace engine::render
