#pragma once
// A real SDL window: resizable, high-DPI aware, in the size asked for or (0x0) the largest portrait
// one that fits the display, with an accelerated renderer, or SDL's software renderer where no
// accelerated one can be had. The pages are drawn in its portrait viewport (see WindowLayout.h):
// width() and height() are the viewport's pixels, and pointer positions come relative to it.
//
// Threading: 1) made, used and destroyed on the main thread, as SDL's video functions require;
// 2) one window at a time is what the app needs, though SDL's subsystem counting allows more.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/PlatformEvent.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlEvents.h"
#include "engine/render/WindowLayout.h"

namespace engine {
struct Texture;
}

namespace engine::render {

class WindowBackend final : public RenderBackend {
public:
    // NotSupportedError when no window can be opened or none could be seen (no display, so that SDL
    // would fall back to its offscreen or dummy driver without being told to); the caller then runs
    // headless.
    WindowBackend(const std::string& title, int width, int height, std::shared_ptr<Fonts> fonts = nullptr);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Paints and presents the frame, unless it shows the same as the one presented last and nothing
    // (exposure, a size change, a picture that arrived) asks for it again: an idle window costs no
    // painting. Pictures of files are decoded on a worker thread and show a placeholder until then.
    void Render(const DrawList& list) override;
    // Paints the last frame again off screen, reads it back and writes it; the window is unchanged.
    std::string ScreenshotPng() override;
    int width() const override;
    int height() const override;
    // The whole drawable in pixels, the bars beside a portrait strip included.
    PixelSize drawableSize() const;
    Fonts& fonts() override { return *fonts_; }
    void SetLogger(Logger* log) override;

    std::vector<PlatformEvent> PollEvents();
    // Asks SDL for typed text (and the input method) only while a text field takes typing, so
    // that elsewhere keys stay keys and no input method window opens.
    void SetTextInput(bool active);
    // The picture window managers show for the window.
    void SetIcon(const Texture& icon);

    bool accelerated() const { return accelerated_; }
    SDL_Window* window() const { return window_; }

private:
    PixelRect Viewport() const;
    void PaintFrame(const DrawList& list);

    std::shared_ptr<Fonts> fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;  // destroyed before the renderer it made textures with
    bool accelerated_ = false;
    DrawList last_;
    bool repaint_ = true;
    bool textInput_ = true;  // SDL starts with text input on
    SdlEventTranslator translator_;
};

}  // namespace engine::render
