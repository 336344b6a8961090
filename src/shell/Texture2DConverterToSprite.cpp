/*
 * Makes a sprite from a shared texture by handing it to Sprite::Over.
 */
#include "shell/Texture2DConverterToSprite.h"

namespace shell::Texture2DConverterToSprite {

engine::Sprite Convert(std::shared_ptr<const engine::Texture> texture) {
    return engine::Sprite::Over(std::move(texture));
}

}  // namespace shell::Texture2DConverterToSprite
