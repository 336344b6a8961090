#include "engine/render/WindowBackend.h"

#include <algorithm>
#include <optional>

#include "engine/Errors.h"
#include "engine/Texture.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/WindowLayout.h"

namespace engine::render {

namespace {
// Below this the pages' texts cannot be read; window managers keep the window at least this big.
constexpr PixelSize kMinimumWindow{270, 480};
// Of the display's usable area, what a new window takes at most.
constexpr float kDisplayShare = 0.9f;

// The display's area less its panels; nothing when SDL knows nothing of it.
std::optional<PixelSize> UsableArea(SDL_Window* window) {
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0) display = 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return std::nullopt;
    return PixelSize{usable.w, usable.h};
}

PixelSize FitDisplay(SDL_Window* window) {
    const auto usable = UsableArea(window);
    if (!usable) return {540, 960};  // nothing known of the display: a size that suits most
    return DefaultPortraitWindow(*usable, kDisplayShare, kMinimumWindow);
}
}  // namespace

WindowBackend::WindowBackend(const std::string& title, int width, int height, std::shared_ptr<Fonts> fonts)
    : fonts_(fonts ? std::move(fonts) : std::make_shared<Fonts>()) {
    if (width < 0 || height < 0 || (width == 0) != (height == 0))
        throw ArgumentError("Window needs a positive size (or 0x0 to fit the display), got " + std::to_string(width) +
                            "x" + std::to_string(height));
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
    if (width == 0) {
        const PixelSize fit = FitDisplay(nullptr);
        width = fit.width;
        height = fit.height;
    } else if (const auto usable = UsableArea(nullptr)) {
        const PixelSize fit = FitAskedWindow({width, height}, *usable, kDisplayShare);
        width = fit.width;
        height = fit.height;
    }
    // High-DPI aware: the pages are drawn at the drawable's pixel size, not scaled up from points.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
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
    // A smaller size asked for on purpose stays possible.
    SDL_SetWindowMinimumSize(window_, std::min(kMinimumWindow.width, width), std::min(kMinimumWindow.height, height));
    painter_ = std::make_unique<Painter>(renderer_, fonts_, PictureLoading::Background);
}

void WindowBackend::SetLogger(Logger* log) { painter_->pictures().SetLogger(log); }

void WindowBackend::SetIcon(const Texture& icon) {
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4)
        return;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface) SDL_SetWindowIcon(window_, surface.get());
}

PixelSize WindowBackend::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void WindowBackend::PaintFrame(const DrawList& list) {
    const PixelRect v = Viewport();
    if (list.worldWidth > 0) {
        // The 3D view fills the window; the pages keep to their strip.
        const PixelSize all = drawableSize();
        const SDL_Rect whole{0, 0, all.width, all.height};
        SDL_RenderSetViewport(renderer_, &whole);
        painter_->Paint(PlaceAcrossWindow(list, v));
        return;
    }
    const SDL_Rect viewport{v.x, v.y, v.width, v.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    painter_->Paint(list);
}

PixelRect WindowBackend::Viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return PortraitViewport({w, h});
}

WindowBackend::~WindowBackend() {
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::Render(const DrawList& list) {
    const bool arrived = painter_->TakePictureArrivals();
    if (!repaint_ && !arrived && list == last_) return;
    // Clearing ignores the viewport, so the bars beside a portrait viewport take the clear colour.
    PaintFrame(list);
    SDL_RenderPresent(renderer_);
    last_ = list;
    repaint_ = false;
}

std::string WindowBackend::ScreenshotPng() {
    // What was presented cannot be read back reliably, so the last frame is painted once more into the
    // back buffer and read from there; the next Render paints over it before it is shown. Reading
    // with no rectangle reads the viewport: the pages without the bars.
    PaintFrame(last_);
    const PixelRect v = Viewport();
    const SDL_Rect viewport{v.x, v.y, v.width, v.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    const int w = width(), h = height();
    std::unique_ptr<SDL_Surface, SurfaceDeleter> shot(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) throw IoError(std::string("Cannot take a screenshot: ") + SDL_GetError());
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)
        throw IoError(std::string("Cannot take a screenshot: ") + SDL_GetError());
    return EncodePng(shot.get());
}

int WindowBackend::width() const { return Viewport().width; }

int WindowBackend::height() const { return Viewport().height; }

void WindowBackend::SetTextInput(bool active) {
    if (active == textInput_) return;
    textInput_ = active;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::vector<PlatformEvent> WindowBackend::PollEvents() {
    std::vector<PlatformEvent> events;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // SDL tells positions in window points; the app counts pixels of the viewport.
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
    const PixelRect v = PortraitViewport({pw, ph});
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // What was presented may be gone from the screen (uncovered, resized, restored).
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED))
            repaint_ = true;
        auto translated = translator_.Translate(event, w, h);
        if (!translated) continue;
        using Kind = PlatformEvent::Kind;
        switch (translated->kind) {
            case Kind::PointerDown:
            case Kind::PointerUp:
            case Kind::PointerMove:
            case Kind::Wheel:
            case Kind::SecondaryDown:
            case Kind::SecondaryUp:
                translated->x = translated->x * sx - static_cast<float>(v.x);
                translated->y = translated->y * sy - static_cast<float>(v.y);
                translated->dx *= sx;
                translated->dy *= sy;
                break;
            case Kind::Resized: {
                // The size the pages get: the viewport of the new drawable.
                SDL_GetRendererOutputSize(renderer_, &pw, &ph);
                const PixelRect resized = PortraitViewport({pw, ph});
                translated->width = resized.width;
                translated->height = resized.height;
                break;
            }
            default:
                break;
        }
        events.push_back(*translated);
    }
    return events;
}

}  // namespace engine::render
