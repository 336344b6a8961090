#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// A pressable control. Click handlers run in the order they were added; a failure in one is
// logged and the others still run.
//
// Its look follows the pointer, as desktop users expect: the event system marks the button under
// the mouse as hovered and the one held down as pressed, and the painter tints its picture
// (kHoverTint lighter, kPressedTint darker).
class Button final : public Component, public PointerClickHandler {
public:
    static constexpr std::uint32_t kKindBit = kind::Button;
    std::uint32_t kindBits() const override { return kKindBit; }
    bool interactable = true;

    void AddClickHandler(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllClickHandlers() { handlers_.clear(); }
    std::size_t clickHandlerCount() const { return handlers_.size(); }
    // Whether a press would do anything now: interactable, enabled, active, and not switched off
    // by a canvas group above.
    bool IsInteractable() const;
    // Runs the handlers as a press would (when interactable).
    void Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }

    enum class Look { Normal, Hovered, Pressed };
    Look look() const { return look_; }
    void SetLook(Look look) { look_ = look; }
    // How far a hovered button's colour goes towards white, and what a pressed one's is multiplied by.
    static constexpr float kHoverTint = 0.14f;
    static constexpr float kPressedTint = 0.75f;

private:
    std::vector<std::function<void()>> handlers_;
    Look look_ = Look::Normal;
};

}  // namespace engine::ui
