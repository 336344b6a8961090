#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// A value between minValue and maxValue shown by a fill rectangle that grows from the left.
class Slider final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::Slider;
    std::uint32_t kindBits() const override { return kKindBit; }
    float minValue = 0;
    float maxValue = 1;
    Ref<RectTransform> fillRect;
    bool interactable = true;

    float value() const { return value_; }
    void SetValue(float v);
    float normalizedValue() const;
    void AddValueChangedHandler(std::function<void(float)> h) { handlers_.push_back(std::move(h)); }

    void Awake() override { UpdateVisuals(); }

private:
    void UpdateVisuals();
    float value_ = 0;
    std::vector<std::function<void(float)>> handlers_;
};

}  // namespace engine::ui
