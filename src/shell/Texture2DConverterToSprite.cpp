#include "shell/Texture2DConverterToSprite.h"

#include "engine/Errors.h"

namespace shell::Texture2DConverterToSprite {

engine::Sprite Convert(std::shared_ptr<const engine::Texture> texture) {
    if (!texture) throw engine::NullReferenceError("no picture to make a sprite of");
    engine::Sprite s;
    s.rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    s.texture = std::move(texture);
    s.pivot = {0.5f, 0.5f};
    s.pixelsPerUnit = 100;
    return s;
}

}  // namespace shell::Texture2DConverterToSprite
