#pragma once
// Helpers of the catalog tests: a temporary asset folder removed at the end of the test, and
// writers of the files a catalog is made of (text files and real PNG pictures).
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/Files.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"

namespace testing_support {

// A real PNG of the given size, filled with one colour.
inline void WritePng(const std::filesystem::path& file, int width, int height) {
    std::filesystem::create_directories(file.parent_path());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 200, 80, 40, 255));
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

}  // namespace testing_support
