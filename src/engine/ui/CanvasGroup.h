#pragma once
#include "engine/Component.h"

namespace engine::ui {

// Fades a subtree and can take it out of input: with blocksRaycasts off nothing in it is hit;
// with interactable off its buttons do not react.
class CanvasGroup final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::CanvasGroup;
    std::uint32_t kindBits() const override { return kKindBit; }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Whether every canvas group from `object` up lets its controls react.
bool GroupsAllowInteraction(const SceneObject& object);

}  // namespace engine::ui
