// Pictures as the app decodes them (icons, screenshots, flags). Bytes that are no picture are an
// ArgumentError; a decoded picture has the pixels its size says.
#include <stdexcept>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Errors.h"
#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto texture = engine::Texture::Decode(std::vector<std::uint8_t>(data, data + size), "fuzz input");
        if (texture->width <= 0 || texture->height <= 0 ||
            texture->rgba.size() != static_cast<std::size_t>(texture->width) * texture->height * 4)
            throw std::logic_error("a decoded picture's pixels do not match its size");
    } catch (const engine::ArgumentError&) {
    }
    return 0;
}
