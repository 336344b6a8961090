/*
 * Checks how Texture builds pixels in memory and how it refuses bad input. Solid is compared byte
 * by byte, while Load and Decode are given missing, broken and unsupported pictures. The failures
 * are told apart by exception type, and the messages must name the file or the label passed in, so
 * that a log shows which picture was at fault.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/Texture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;

TEST(TextureTest, SolidFillsEveryPixelWithTheColour) {
    auto texture = Texture::Solid(3, 2, Color{1, 0.5f, 0, 0.25f}, "orange");
    EXPECT_EQ(texture->name, "orange");
    ASSERT_EQ(texture->rgba.size(), 3u * 2u * 4u);
    for (std::size_t i = 0; i < texture->rgba.size(); i += 4) {
        EXPECT_EQ(texture->rgba[i], 255);
        // 0.5 * 255 = 127.5 becomes 128, and the alpha of 0.25 * 255 = 63.75 becomes 64: channels
        // are rounded, where cutting off would give 127 and 63.
        EXPECT_EQ(texture->rgba[i + 1], 128);
        EXPECT_EQ(texture->rgba[i + 2], 0);
        EXPECT_EQ(texture->rgba[i + 3], 64);
    }
    EXPECT_THROW(Texture::Solid(0, 2, Color{}, "empty"), ArgumentError);
}

TEST(TextureTest, MissingFileIsNotFoundAndNamesThePath) {
    TempDir folder;
    const auto missing = folder.path() / "nowhere.png";
    try {
        Texture::Load(missing);
        // Reached only if Load returns. An exception of another type passes the catch below and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const FileNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
}

TEST(TextureTest, UndecodablePictureIsAnArgumentErrorNamingTheFile) {
    TempDir folder;
    const auto broken = folder.Write("broken.png", "this is not a picture");
    try {
        Texture::Load(broken);
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find(broken.string()), std::string::npos) << e.what();
    }
    // No bytes at all, and fewer than a PNG signature's eight: a format check must not read past
    // the end of either.
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'x', 'y', 'z'}}) {
        try {
            Texture::Decode(bytes, "download.jpg");
            FAIL() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find("download.jpg"), std::string::npos) << e.what();
        }
    }
}

// Pictures come from outside (the catalog's assets, downloads): only the two formats the app uses
// reach a decoder, not every format the picture library happens to know.
TEST(TextureTest, PicturesOtherThanPngAndJpegAreRefused) {
    TempDir folder;
    // A BMP under a PNG's name, so the refusal has to come from the content and not from the
    // extension.
    const auto bmp = folder.path() / "icon.png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    // Zero means success. Without this check a failed write would show up further down as a
    // missing file.
    ASSERT_EQ(SDL_SaveBMP(surface, bmp.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
    try {
        Texture::Load(bmp);
        FAIL() << "a BMP decoded";
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("neither PNG nor JPEG"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(bmp.string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(Texture::Decode({'B', 'M', 0, 0, 0, 0}, "download.bmp"), ArgumentError);
}

}  // namespace
}  // namespace engine
