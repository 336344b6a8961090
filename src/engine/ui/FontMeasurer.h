#pragma once
// Texts measured by the renderer's fonts, for layout in canvas units.
#include "engine/render/Fonts.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A measurer for SetTextMeasurer: `pixelsPerUnit` canvas-to-pixel scale of the screen the fonts
// draw on. The fonts must outlive every use of the measurer.
TextMeasureFn MeasureWithFonts(render::Fonts& fonts, float pixelsPerUnit);

}  // namespace engine::ui
