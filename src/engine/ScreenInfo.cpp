/*
 * Builds screen descriptions and scales the safe area along with the size.
 */
#include "engine/ScreenInfo.h"

namespace engine {

ScreenInfo PlainScreen(float width, float height) { return {width, height, 0, 0, width, height}; }

ScreenInfo Resized(const ScreenInfo& s, float width, float height) {
    // Written as negated comparisons so that NaN sizes also return the screen unchanged.
    if (!(width > 0 && height > 0) || !(s.width > 0 && s.height > 0)) return s;
    const float sx = width / s.width, sy = height / s.height;
    return {width, height, s.safeX * sx, s.safeY * sy, s.safeWidth * sx, s.safeHeight * sy};
}

}  // namespace engine
