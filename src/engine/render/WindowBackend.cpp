#include "engine/render/WindowBackend.h"

#include "engine/Errors.h"
#include "engine/render/HeadlessBackend.h"

namespace engine::render {

WindowBackend::WindowBackend(const std::string& title, int width, int height, std::shared_ptr<Fonts> fonts)
    : fonts_(fonts ? std::move(fonts) : std::make_shared<Fonts>()) {
    if (width <= 0 || height <= 0)
        throw ArgumentError("Window needs a positive size, got " + std::to_string(width) + "x" +
                            std::to_string(height));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw NotSupportedError(std::string("Cannot open a window (no display?): ") + SDL_GetError());
    // Without a display SDL quietly picks a driver whose windows nobody sees; a program that asked for
    // a window would then run unseen. Those drivers are used only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(requested && *requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NotSupportedError("Cannot open a window: no display (SDL found only its " + driver +
                                " video driver; set SDL_VIDEODRIVER=" + driver + " to use it anyway)");
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NotSupportedError("Cannot open a window: " + why);
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    accelerated_ = renderer_ != nullptr;
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NotSupportedError("Cannot make a renderer for the window: " + why);
    }
    painter_ = std::make_unique<Painter>(renderer_, fonts_);
}

WindowBackend::~WindowBackend() {
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::Render(const DrawList& list) {
    if (!repaint_ && list == last_) return;
    painter_->Paint(list);
    SDL_RenderPresent(renderer_);
    last_ = list;
    repaint_ = false;
}

std::string WindowBackend::ScreenshotPng() {
    // What was presented cannot be read back reliably, so the last frame is painted once more into the
    // back buffer and read from there; the next Render paints over it before it is shown.
    painter_->Paint(last_);
    const int w = width(), h = height();
    std::unique_ptr<SDL_Surface, SurfaceDeleter> shot(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) throw IoError(std::string("Cannot take a screenshot: ") + SDL_GetError());
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)
        throw IoError(std::string("Cannot take a screenshot: ") + SDL_GetError());
    return EncodePng(shot.get());
}

int WindowBackend::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int WindowBackend::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::vector<PlatformEvent> WindowBackend::PollEvents() {
    std::vector<PlatformEvent> events;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // What was presented may be gone from the screen (uncovered, resized, restored).
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED))
            repaint_ = true;
        if (auto translated = translator_.Translate(event, w, h)) events.push_back(*translated);
    }
    return events;
}

}  // namespace engine::render
