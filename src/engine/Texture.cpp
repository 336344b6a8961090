#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/Errors.h"

namespace engine {
namespace {

// Gives SDL surfaces an owner, so that a throw between decoding and copying still frees them
// through SDL.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Copies any decoded surface into the texture's layout: RGBA bytes in memory order, rows from the top,
// no row padding. SDL_PIXELFORMAT_RGBA32 is that byte order on every endianness.
std::shared_ptr<Texture> FromSurface(SurfacePtr decoded, std::string name) {
    // The conversion makes a new surface and leaves the decoded one alone; each is freed by its
    // own SurfacePtr, also when the throw below is taken.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw ArgumentError("Cannot convert picture " + name + " to RGBA: " + SDL_GetError());
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = rgba->w;
    texture->height = rgba->h;
    // Bytes that hold pixels in a row. It can be less than the surface's pitch, which may include
    // padding.
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    texture->rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    // SDL allows the pixels of some surfaces to be read only between lock and unlock, so the
    // pointer is taken after this.
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are copied one by one because the source advances by pitch and the target by rowBytes.
    // With a width of 3 and a pitch of 16, row 2 is read at byte 32 and written at byte 24.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(texture->rgba.data() + rowBytes * static_cast<std::size_t>(row),
                    source + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return texture;
}

std::uint32_t Big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

std::uint32_t Big16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | std::uint32_t{p[1]}; }

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(const std::uint8_t* data, std::size_t size) {
    return size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
}

bool IsJpeg(const std::uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

// A chunk's type as it can be quoted: outside bytes may hold anything.
std::string Quoted(const std::uint8_t* type) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(type[i]);
        text += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '?';
    }
    return text;
}

void CheckPixels(const std::string& name, std::uint32_t width, std::uint32_t height, std::uint32_t maxPixels) {
    if (width == 0 || height == 0)
        throw ArgumentError("Picture " + name + " has an unusable size " + std::to_string(width) + "x" +
                            std::to_string(height));
    if (std::uint64_t{width} * height > maxPixels)
        throw ArgumentError("Picture " + name + " is " + std::to_string(width) + "x" + std::to_string(height) +
                            ", more than the " + std::to_string(maxPixels) + " pixels it may have");
}

// Deflate shrinks data at most about 1032 to 1 (a 258-byte repeat in two bits).
constexpr std::uint64_t kDeflateMostShrink = 1032;

// Walks the chunks of a PNG: each must fit in the bytes that follow, the first is the header, the
// last IEND, and the image data must be enough for the pixels the header claims. The decoder
// allocates the whole picture from the header before reading a byte of image data, so a header
// that lies costs its pixels' worth of memory and time unless it is caught here.
void CheckPng(const std::uint8_t* data, std::size_t size, const std::string& name, std::uint32_t maxPixels) {
    std::size_t at = sizeof kPngSignature;
    std::uint64_t imageData = 0;
    std::uint64_t rowBytes = 0, rows = 0;
    for (bool first = true;; first = false) {
        if (size - at < 12) throw ArgumentError("Picture " + name + " is damaged: it ends before its IEND chunk");
        const std::uint32_t length = Big32(data + at);
        const std::uint8_t* type = data + at + 4;
        const std::size_t follow = size - at - 12;
        if (length > follow)
            throw ArgumentError("Picture " + name + " is damaged: its " + Quoted(type) + " chunk declares " +
                                std::to_string(length) + " bytes, but only " + std::to_string(follow) + " follow");
        const std::uint8_t* body = data + at + 8;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                throw ArgumentError("Picture " + name + " is damaged: it does not begin with its IHDR chunk");
            const std::uint32_t width = Big32(body), height = Big32(body + 4);
            CheckPixels(name, width, height, maxPixels);
            static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
            const int colourType = body[9];
            const int channels = colourType < 7 ? kChannels[colourType] : 0;
            if (channels == 0)
                throw ArgumentError("Picture " + name + " is damaged: unknown colour type " +
                                    std::to_string(colourType));
            rowBytes = 1 + (std::uint64_t{width} * channels * body[8] + 7) / 8;
            rows = height;
        }
        if (std::memcmp(type, "IDAT", 4) == 0) imageData += length;
        at += 12 + std::size_t{length};
        if (std::memcmp(type, "IEND", 4) == 0) break;
    }
    if (imageData * kDeflateMostShrink < rowBytes * rows)
        throw ArgumentError("Picture " + name + " is damaged: its " + std::to_string(imageData) +
                            " bytes of image data cannot hold the pixels its header claims");
}

// Walks a JPEG's segments up to its first scan: each must fit in the bytes that follow, and the
// frame header's size must be within the cap. The scan's own bytes are not bounded by the size (a
// truncated scan decodes as grey), so the cap is what bounds the cost.
void CheckJpeg(const std::uint8_t* data, std::size_t size, const std::string& name, std::uint32_t maxPixels) {
    std::size_t at = 2;
    bool sized = false;
    while (true) {
        while (at < size && data[at] == 0xff) ++at;  // a marker, after any fill bytes
        if (at >= size || data[at - 1] != 0xff)
            throw ArgumentError("Picture " + name + " is damaged: it ends before its picture data");
        const std::uint8_t marker = data[at++];
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue;  // markers without a segment
        if (marker == 0xd9) throw ArgumentError("Picture " + name + " is damaged: it ends before its picture data");
        if (size - at < 2) throw ArgumentError("Picture " + name + " is damaged: it ends inside a segment");
        const std::uint32_t length = Big16(data + at);
        if (length < 2 || length > size - at)
            throw ArgumentError("Picture " + name + " is damaged: a segment declares " + std::to_string(length) +
                                " bytes, but only " + std::to_string(size - at) + " follow");
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 7) throw ArgumentError("Picture " + name + " is damaged: its frame header is too short");
            CheckPixels(name, Big16(data + at + 5), Big16(data + at + 3), maxPixels);
            sized = true;
        }
        if (marker == 0xda) break;
        at += length;
    }
    if (!sized) throw ArgumentError("Picture " + name + " is damaged: it has no frame header");
}

// Only PNG and JPEG are handed to a decoder, chosen by the signature: the picture library would
// otherwise try every format it knows on bytes from outside.
SurfacePtr DecodePngOrJpeg(const std::vector<std::uint8_t>& bytes, const std::string& name, std::uint32_t maxPixels) {
    const bool png = IsPng(bytes.data(), bytes.size());
    if (png)
        CheckPng(bytes.data(), bytes.size(), name, maxPixels);
    else if (IsJpeg(bytes.data(), bytes.size()))
        CheckJpeg(bytes.data(), bytes.size(), name, maxPixels);
    else
        throw ArgumentError("Cannot decode picture " + name + ": it is neither PNG nor JPEG");
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) throw ArgumentError("Cannot decode picture " + name + ": " + SDL_GetError());
    SDL_Surface* decoded = png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
    SDL_RWclose(stream);
    if (!decoded) throw ArgumentError("Cannot decode picture " + name + ": " + IMG_GetError());
    return SurfacePtr(decoded);
}

// A picture's file holds at most its pixels in 16-bit RGBA, stored, and a little besides.
std::uintmax_t LargestFile(std::uint32_t maxPixels) { return std::uintmax_t{maxPixels} * 8 + (1u << 20); }

// Clamps before scaling, so components beyond 0..1 saturate instead of wrapping: 1.2 gives 255,
// and 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::uint32_t maxPixels) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw FileNotFoundError("Picture file not found: " + file.string());
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) throw ArgumentError("Cannot read picture " + file.string() + ": " + error.message());
    if (size > LargestFile(maxPixels))
        throw ArgumentError("Picture " + file.string() + " is " + std::to_string(size) +
                            " bytes, more than a picture of at most " + std::to_string(maxPixels) + " pixels takes");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw ArgumentError("Cannot read picture " + file.string());
    return FromSurface(DecodePngOrJpeg(bytes, file.string(), maxPixels), file.stem().string());
}

std::shared_ptr<Texture> Texture::Deferred(const std::filesystem::path& file, std::uint32_t maxPixels) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw FileNotFoundError("Picture file not found: " + file.string());
    // Signature, then the IHDR chunk, which a PNG must hold first: length, type, width, height.
    std::uint8_t head[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ArgumentError("Cannot read picture " + file.string());
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() != static_cast<std::streamsize>(sizeof head) || !IsPng(head, sizeof head) ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        throw ArgumentError("Picture " + file.string() + " is not a PNG file");
    const std::uint32_t width = Big32(head + 16), height = Big32(head + 20);
    // Beyond what the painter's sizes (ints) hold; sizes up to it are listed, and the cap decides
    // whether they are ever decoded.
    constexpr std::uint32_t kLargestSide = 1u << 30;
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
        throw ArgumentError("Picture " + file.string() + " has an unusable size " + std::to_string(width) + "x" +
                            std::to_string(height));
    auto texture = std::make_shared<Texture>();
    texture->maxPixels = maxPixels;
    texture->name = file.stem().string();
    texture->width = static_cast<int>(width);
    texture->height = static_cast<int>(height);
    texture->file = file.string();
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(const std::vector<std::uint8_t>& bytes, std::string name,
                                         std::uint32_t maxPixels) {
    if (bytes.empty()) throw ArgumentError("Cannot decode picture " + name + ": no data");
    if (bytes.size() > LargestFile(maxPixels))
        throw ArgumentError("Picture " + name + " is " + std::to_string(bytes.size()) +
                            " bytes, more than a picture of at most " + std::to_string(maxPixels) + " pixels takes");
    SurfacePtr decoded = DecodePngOrJpeg(bytes, name, maxPixels);
    return FromSurface(std::move(decoded), std::move(name));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color, std::string name) {
    if (width <= 0 || height <= 0)
        throw ArgumentError("Solid picture " + name + " needs a positive size, got " + std::to_string(width) + "x" +
                            std::to_string(height));
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = width;
    texture->height = height;
    const std::uint8_t pixel[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // Widened before multiplying, so that a large width times height is not computed in int.
    texture->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < texture->rgba.size(); i += 4) std::memcpy(texture->rgba.data() + i, pixel, 4);
    return texture;
}

Sprite Sprite::Over(std::shared_ptr<const Texture> texture) {
    if (!texture) throw NullReferenceError("no picture to make a sprite of");
    Sprite s;
    // The size is read before the pointer is moved into the sprite; after the move, texture would
    // be null.
    s.rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    s.texture = std::move(texture);
    return s;
}

}  // namespace engine
