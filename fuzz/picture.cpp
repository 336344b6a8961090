// Pictures as the app decodes them (icons, screenshots, flags). Bytes that are no picture are an
// ArgumentError; a decoded picture has the pixels its size says, no more than its cap. The cap is
// the largest a catalog picture has, so that what one input costs is what a catalog picture may.
#include <stdexcept>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Errors.h"
#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t kCap = 2048 * 2048;
    try {
        const auto texture = engine::Texture::Decode(std::vector<std::uint8_t>(data, data + size), "fuzz input", kCap);
        if (texture->width <= 0 || texture->height <= 0 ||
            texture->rgba.size() != static_cast<std::size_t>(texture->width) * texture->height * 4)
            throw std::logic_error("a decoded picture's pixels do not match its size");
        if (static_cast<std::uint64_t>(texture->width) * static_cast<std::uint64_t>(texture->height) > kCap)
            throw std::logic_error("a decoded picture has more pixels than its cap");
    } catch (const engine::ArgumentError&) {
    }
    return 0;
}
