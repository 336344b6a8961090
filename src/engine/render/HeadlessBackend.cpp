#include "engine/render/HeadlessBackend.h"

#include <SDL_image.h>

#include <string>

#include "engine/Errors.h"

namespace engine::render {

namespace {

// An SDL stream that appends whatever is written to a string. IMG_SavePNG to a file does not
// report failed writes, so the picture is made in memory and written by a caller that checks.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

std::string EncodePng(SDL_Surface* surface) {
    std::string png;
    SDL_RWops* out = StringWriter(png);
    if (!out) throw IoError(std::string("Cannot encode a screenshot: ") + SDL_GetError());
    // freedst = 1: the stream is closed (and freed) whatever the outcome.
    if (IMG_SavePNG_RW(surface, out, 1) != 0 || png.empty())
        throw IoError(std::string("Cannot encode a screenshot: ") + IMG_GetError());
    return png;
}

HeadlessBackend::HeadlessBackend(int width, int height, std::shared_ptr<Fonts> fonts)
    : fonts_(fonts ? std::move(fonts) : std::make_shared<Fonts>()) {
    Create(width, height);
}

HeadlessBackend::~HeadlessBackend() { Destroy(); }

// Builds the new frame completely before giving up the old one, so that a failed resize leaves the
// backend as it was.
void HeadlessBackend::Create(int width, int height) {
    if (width <= 0 || height <= 0)
        throw ArgumentError("Headless frame needs a positive size, got " + std::to_string(width) + "x" +
                            std::to_string(height));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw NotSupportedError(std::string("Cannot make a headless frame: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        const std::string why = SDL_GetError();
        SDL_FreeSurface(surface);
        throw NotSupportedError("Cannot make a software renderer: " + why);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    Destroy();
    surface_ = surface;
    renderer_ = renderer;
    painter_ = std::make_unique<Painter>(renderer_, fonts_);
    painter_->pictures().SetLogger(log_);
    width_ = width;
    height_ = height;
}

void HeadlessBackend::Destroy() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void HeadlessBackend::SetLogger(Logger* log) {
    log_ = log;
    painter_->pictures().SetLogger(log);
}

void HeadlessBackend::Render(const DrawList& list) {
    painter_->Paint(list);
    // The renderer batches its commands; flushing puts them into the surface now.
    SDL_RenderFlush(renderer_);
}

std::string HeadlessBackend::ScreenshotPng() { return EncodePng(surface_); }

Rgba8 HeadlessBackend::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw ArgumentError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                            std::to_string(width_) + "x" + std::to_string(height_) + " frame");
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void HeadlessBackend::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    Create(width, height);
}

}  // namespace engine::render
