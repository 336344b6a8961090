#pragma once
// Renders frames in memory with SDL's software renderer: no display, no video subsystem, the same
// pixels on every run. Used by tests, benchmarks and the automation interface.
//
// Threading: 1) one thread (the main thread) makes every call; 2) separate backends are independent.
#include <SDL.h>

#include <memory>

#include "engine/render/Painter.h"
#include "engine/render/RenderBackend.h"

namespace engine::render {

class HeadlessBackend final : public RenderBackend {
public:
    // Fonts are found through fontconfig when none are given.
    HeadlessBackend(int width, int height, std::shared_ptr<Fonts> fonts = nullptr);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    void Render(const DrawList& list) override;
    std::string ScreenshotPng() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    Fonts& fonts() override { return *fonts_; }
    void SetLogger(Logger* log) override;

    // A pixel of the last frame; ArgumentError outside the frame.
    Rgba8 ReadPixel(int x, int y) const;
    // Takes effect from the next Render; the frame so far is cleared.
    void Resize(int width, int height);

    const Painter& painter() const { return *painter_; }
    Painter& painter() { return *painter_; }

private:
    void Create(int width, int height);
    void Destroy();

    int width_ = 0, height_ = 0;
    std::shared_ptr<Fonts> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Logger* log_ = nullptr;
    std::unique_ptr<Painter> painter_;  // destroyed before the renderer it made textures with
};

// The surface as the bytes of a PNG file; IoError when it cannot be encoded.
std::string EncodePng(SDL_Surface* surface);

}  // namespace engine::render
