/*
 * Turns picture files, encoded bytes in memory and plain colours into RGBA8 textures, and wraps a
 * texture in a sprite. Load and Decode open an SDL stream, pass it to DecodePngOrJpeg, which also
 * closes it, and let FromSurface copy the decoded surface into the texture's own array. Deferred
 * takes neither step: it reads the size from a PNG header and stores the path in place of pixels.
 * Failures leave as exceptions, so a returned texture pointer is not null.
 */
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

// Only PNG and JPEG are handed to a decoder, chosen by the file's signature: the picture library
// would otherwise try every format it knows on bytes from outside.
SurfacePtr DecodePngOrJpeg(SDL_RWops* stream, const std::string& name) {
    // Takes over the stream: it is closed on the success path and on both error paths, so a caller
    // must not use or close it afterwards.
    unsigned char head[8] = {};
    const std::size_t got = SDL_RWread(stream, head, 1, sizeof head);
    // Back to the start, because the decoder has to read the signature again itself.
    SDL_RWseek(stream, 0, RW_SEEK_SET);
    static constexpr unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    SDL_Surface* decoded = nullptr;
    // The count is checked along with the bytes, so a short stream is not matched on the zeros
    // that head was filled with. PNG needs all 8 bytes, JPEG just 3.
    if (got == sizeof head && std::memcmp(head, png, sizeof png) == 0)
        decoded = IMG_LoadPNG_RW(stream);
    else if (got >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff)
        decoded = IMG_LoadJPG_RW(stream);
    else {
        SDL_RWclose(stream);
        throw ArgumentError("Cannot decode picture " + name + ": it is neither PNG nor JPEG");
    }
    // The IMG_Load calls for a single format leave the stream open, so it is closed here, before
    // the result is looked at.
    SDL_RWclose(stream);
    if (!decoded) throw ArgumentError("Cannot decode picture " + name + ": " + IMG_GetError());
    return SurfacePtr(decoded);
}

// Clamps before scaling, so components beyond 0..1 saturate instead of wrapping: 1.2 gives 255,
// and 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    // With an error code the check returns false instead of throwing, so a directory or a path
    // that cannot be queried is reported as not found too.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw FileNotFoundError("Picture file not found: " + file.string());
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (!stream) throw ArgumentError("Cannot read picture " + file.string() + ": " + SDL_GetError());
    // The texture is named by the stem, "coin" for "icons/coin.png", while decoding errors name
    // the whole path.
    return FromSurface(DecodePngOrJpeg(stream, file.string()), file.stem().string());
}

std::shared_ptr<Texture> Texture::Deferred(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw FileNotFoundError("Picture file not found: " + file.string());
    // Signature, then the IHDR chunk, which a PNG must hold first: length, type, width, height.
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 8 bytes of signature, 4 of chunk length, 4 of chunk type, 4 of width and 4 of height; hence
    // the type at 12, the width at 16 and the height at 20.
    std::uint8_t head[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ArgumentError("Cannot read picture " + file.string());
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() != static_cast<std::streamsize>(sizeof head) || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        throw ArgumentError("Picture " + file.string() + " is not a PNG file");
    // PNG stores numbers with the highest byte first: 00 00 01 00 is 256. Each byte is widened to
    // 32 unsigned bits first, so that shifting by 24 cannot reach a sign bit.
    const auto big = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t width = big(16), height = big(20);
    constexpr std::uint32_t kLargest = 16384;  // beyond what any renderer takes as one texture
    // The upper limit also keeps both values within int for the casts below.
    if (width == 0 || height == 0 || width > kLargest || height > kLargest)
        throw ArgumentError("Picture " + file.string() + " has an unusable size " + std::to_string(width) + "x" +
                            std::to_string(height));
    auto texture = std::make_shared<Texture>();
    texture->name = file.stem().string();
    texture->width = static_cast<int>(width);
    texture->height = static_cast<int>(height);
    // This path, together with the empty rgba, is what makes deferred() true.
    texture->file = file.string();
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(const std::vector<std::uint8_t>& bytes, std::string name) {
    if (bytes.empty()) throw ArgumentError("Cannot decode picture " + name + ": no data");
    // SDL reads straight from the vector's memory without copying it, so bytes must stay unchanged
    // until the stream is closed, which DecodePngOrJpeg does before it returns.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) throw ArgumentError("Cannot decode picture " + name + ": " + SDL_GetError());
    // A separate statement, because name is read here and moved from in the next one; within a
    // single call the move could come first and leave the error texts without a name.
    SurfacePtr decoded = DecodePngOrJpeg(stream, name);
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
