/*
 * Measures text with the renderer's fonts in pixels and gives the result back in canvas units.
 */
#include "engine/ui/FontMeasurer.h"

namespace engine::ui {

TextMeasureFn MeasureWithFonts(render::Fonts& fonts, float pixelsPerUnit) {
    return [&fonts, scale = pixelsPerUnit](const std::string& text, float size, float wrap, bool bold) {
        // At scale 2, size 20 and wrap 300 are laid out as 40 and 600; a 500 pixel wide result
        // returns as 250.
        const render::TextLayout& layout = fonts.Layout(text, size * scale, wrap * scale,
                                                        bold ? render::FontWeight::Bold : render::FontWeight::Regular);
        return TextMetrics{{static_cast<float>(layout.width) / scale, static_cast<float>(layout.height) / scale},
                           layout.brokeWords};
    };
}

}  // namespace engine::ui
