#pragma once
#include <memory>

#include "engine/Texture.h"

namespace shell::Texture2DConverterToSprite {

// A new sprite over the whole picture: pivot at the centre, 100 pixels per unit.
engine::Sprite Convert(std::shared_ptr<const engine::Texture> texture);

}  // namespace shell::Texture2DConverterToSprite
