#include "engine/render/HeadlessBackend.h"

#include <SDL_image.h>

#include <string>

#include "engine/Errors.h"

namespace engine::render {

void SavePng(SDL_Surface* surface, const std::filesystem::path& file) {
    if (IMG_SavePNG(surface, file.c_str()) != 0)
        throw IoError("Cannot write screenshot " + file.string() + ": " + IMG_GetError());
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

void HeadlessBackend::Render(const DrawList& list) {
    painter_->Paint(list);
    // The renderer batches its commands; flushing puts them into the surface now.
    SDL_RenderFlush(renderer_);
}

void HeadlessBackend::SaveScreenshot(const std::filesystem::path& file) { SavePng(surface_, file); }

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
