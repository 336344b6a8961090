#pragma once
// A picture in memory: RGBA8 pixels, rows from the top. Sprites show a part of one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// The most pixels a decoded picture may have, whatever it is for (64 MB of RGBA). A use that needs
// fewer (a catalog icon) gives its pictures a smaller cap.
inline constexpr std::uint32_t kMaxPicturePixels = 4096u * 4096u;

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    // A deferred picture larger than this is never decoded: it shows the placeholder.
    std::uint32_t maxPixels = kMaxPicturePixels;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes; empty for a deferred picture
    // A deferred picture: its pixels stay in this file until the painter first needs them. Kept
    // as plain text: a path object also keeps every part of itself, several times the bytes, and a
    // catalog holds thousands of these.
    std::string file;
    bool deferred() const { return rgba.empty() && !file.empty(); }

    // Reads a PNG or JPEG file. Throws FileNotFoundError when it is missing and ArgumentError
    // naming the file when it cannot be decoded. Pictures come from outside, so what decoding costs
    // is bounded by the bytes really there: before a decoder sees the file, its chunks (segments,
    // for JPEG) are walked, and one that claims more bytes than follow, a size over `maxPixels`, or
    // PNG image data too short for the pixels it claims is an ArgumentError saying so.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file,
                                         std::uint32_t maxPixels = kMaxPicturePixels);
    // Decodes a picture held in memory (a downloaded image, say), checked as Load checks a file.
    static std::shared_ptr<Texture> Decode(const std::vector<std::uint8_t>& bytes, std::string name,
                                           std::uint32_t maxPixels = kMaxPicturePixels);
    // A deferred picture of a PNG file: only the size is read now, from the file's header, so that
    // a catalog of thousands of pictures costs neither decoding time nor memory until they show.
    // FileNotFoundError when the file is missing; ArgumentError naming it when it is not a PNG or
    // has no pixels. One larger than `maxPixels` is listed, and shows the placeholder.
    static std::shared_ptr<Texture> Deferred(const std::filesystem::path& file,
                                             std::uint32_t maxPixels = kMaxPicturePixels);
    static std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name);
};

struct Sprite {
    std::shared_ptr<const Texture> texture;
    Rect rect;  // the part of the texture, in pixels
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::string name() const { return texture ? texture->name : std::string(); }

    // A new sprite over the whole picture, pivot at the centre; NullReferenceError without one.
    static Sprite Over(std::shared_ptr<const Texture> texture);
};

}  // namespace engine
