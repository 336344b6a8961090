#pragma once
#include <optional>

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };

// A sprite (or, without one, a plain rectangle of its colour). A filled image shows only the
// left fillAmount of itself (horizontal fill from the left).
class Image final : public Graphic {
public:
    static constexpr std::uint32_t kKindBit = kind::Image;
    std::uint32_t kindBits() const override { return Graphic::kindBits() | kKindBit; }
    std::optional<Sprite> sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;
    bool preserveAspect = false;

    void SetFillAmount(float amount);
    std::string spriteName() const { return sprite ? sprite->name() : std::string(); }
};

}  // namespace engine::ui
