#pragma once
#include <cstdint>
#include <optional>

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType : std::uint8_t { Simple, Filled };

// A sprite (or, without one, a plain rectangle of its colour). A filled image shows only the
// left fillAmount of itself (horizontal fill from the left).
class Image final : public Graphic {
public:
    static constexpr std::uint32_t kKindBit = kind::Image;
    std::uint32_t kindBits() const override { return Graphic::kindBits() | kKindBit; }
    // The small fields first, so that they fill the room the base leaves after its own.
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    float fillAmount = 1;
    std::optional<Sprite> sprite;

    void SetFillAmount(float amount);
    std::string spriteName() const { return sprite ? sprite->name() : std::string(); }
};

}  // namespace engine::ui
