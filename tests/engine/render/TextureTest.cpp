#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/Texture.h"
#include "engine/render/HeadlessBackend.h"
#include "support/Files.h"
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

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A real picture of 64x64 pixels, as the painter's encoder writes it.
std::vector<std::uint8_t> RealPng() {
    render::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    return Bytes(render::EncodePng(surface.get()));
}

std::vector<std::uint8_t> RealJpeg() {
    render::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 24, SDL_PIXELFORMAT_RGB24));
    std::vector<std::uint8_t> bytes(64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(IMG_SaveJPG_RW(surface.get(), out, 0, 90), 0) << IMG_GetError();
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    return bytes;
}

void PutBig32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Pictures come from outside: what decoding one costs must follow the bytes really there. A file
// whose chunks claim more than it holds is refused before the decoder allocates what the header
// claims, with a message that says what is wrong, as is one larger than its use allows.
TEST(TextureTest, PicturesThatClaimMoreThanTheyHoldAreRefusedBeforeDecoding) {
    const auto found = testing_support::ReadFile(std::filesystem::path(ADDON_SOURCE_TREE) /
                                                 "fuzz/seeds/picture/idat_declares_134mb.png");
    const std::vector<std::uint8_t> lyingIdat(found.begin(), found.end());
    auto withoutEnd = RealPng();
    withoutEnd.resize(withoutEnd.size() - 12);  // the IEND chunk
    auto claimsHuge = RealPng();
    PutBig32(claimsHuge, 16, 4096), PutBig32(claimsHuge, 20, 4096);  // the header's width and height
    auto headerFirst = RealPng();
    headerFirst[12] = 'i';
    auto lyingSegment = RealJpeg();
    lyingSegment[4] = 0xff, lyingSegment[5] = 0xf0;  // the first segment's length
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint32_t maxPixels;
        const char* says;
    };
    const Case cases[] = {
        {"an IDAT chunk of 134 MB in 180 bytes", lyingIdat, kMaxPicturePixels,
         "its IDAT chunk declares 134217728 bytes, but only"},
        {"no IEND chunk", withoutEnd, kMaxPicturePixels, "ends before its IEND chunk"},
        {"a header of 4096x4096 over 64x64 pixels", claimsHuge, kMaxPicturePixels,
         "bytes of image data cannot hold the pixels its header claims"},
        {"no header first", headerFirst, kMaxPicturePixels, "does not begin with its IHDR chunk"},
        {"a PNG over its cap", RealPng(), 1000, "is 64x64, more than the 1000 pixels it may have"},
        {"a JPEG over its cap", RealJpeg(), 1000, "is 64x64, more than the 1000 pixels it may have"},
        {"a JPEG segment longer than the file", lyingSegment, kMaxPicturePixels, "a segment declares 65520 bytes"},
    };
    for (const Case& c : cases) {
        try {
            Texture::Decode(c.bytes, "outside.png", c.maxPixels);
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("outside.png"), std::string::npos) << c.what << ": " << e.what();
        }
    }
    for (const auto& good : {RealPng(), RealJpeg()}) {
        const auto texture = Texture::Decode(good, "good", 64 * 64);
        EXPECT_EQ(texture->width, 64);
        EXPECT_EQ(texture->rgba.size(), 64u * 64 * 4);
    }
}

}  // namespace
}  // namespace engine
