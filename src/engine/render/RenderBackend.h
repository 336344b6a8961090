#pragma once
// What the frame loop draws through: the headless software renderer or the window.
//
// Threading: every call is made on the main thread.
#include <cstdint>
#include <string>

#include "engine/Logger.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"

namespace engine::render {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Paints the frame (and shows it, in a window).
    virtual void Render(const DrawList& list) = 0;
    // The last rendered frame as the bytes of a PNG file; IoError when it cannot be made. Writing
    // it is the caller's, with every write checked.
    virtual std::string ScreenshotPng() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The faces texts are painted with, for measuring them the same way.
    virtual Fonts& fonts() = 0;
    // Where a picture that cannot be decoded is reported (once, naming its file).
    virtual void SetLogger(Logger* log) = 0;
};

}  // namespace engine::render
