#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// A pressable control. Click handlers run in the order they were added; a failure in one is
// logged and the others still run.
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

private:
    std::vector<std::function<void()>> handlers_;
};

}  // namespace engine::ui
