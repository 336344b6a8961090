/*
 * Clamps a value, shows it as the fill's right anchor, then tells the handlers.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/RectTransform.h"

namespace engine::ui {

void Slider::SetValue(float v) {
    // The bounds are ordered first because std::clamp needs low <= high, and minValue may exceed
    // maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    // A copy, so a handler can add another mid-loop.
    auto handlers = handlers_;
    for (auto& h : handlers) h(v);
}

float Slider::normalizedValue() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }

void Slider::UpdateVisuals() {
    if (auto* fill = fillRect.get()) {
        fill->SetAnchors({0, fill->anchorMin().y}, {normalizedValue(), fill->anchorMax().y});
    }
}

}  // namespace engine::ui
