#pragma once
// The slide positions of the page transitions, in canvas sizes (x in canvas widths, y in canvas
// heights). Read from a JSON asset.
#include <filesystem>

#include "engine/Math.h"

namespace app {

struct PositionAnimationParameter {
    engine::Vec2 AnimationStartPosition;
    engine::Vec2 AnimationEndPosition;
};

struct PositionAnimationParameters {
    PositionAnimationParameter OpenAnimationParameter;
    PositionAnimationParameter CloseAnimationParameter;
    PositionAnimationParameter ReturnOpenAnimationParameter;
    PositionAnimationParameter ReturnCloseAnimationParameter;
    float AnimationDuration = 0;  // carried by the asset; the animator's own duration is what counts

    // Throws ArgumentError naming the file and what is wrong (missing, not JSON, a field missing
    // or of the wrong type).
    static PositionAnimationParameters Load(const std::filesystem::path& file);
};

}  // namespace app
