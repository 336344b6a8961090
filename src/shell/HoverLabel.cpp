#include "shell/HoverLabel.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace shell {

void HoverLabel::Awake() {
    if (auto* label = _label.get()) label->SetActive(false);
}

void HoverLabel::Update() {
    auto* label = _label.get();
    auto* button = _button.get();
    if (!label) return;
    const bool shown = button && button->look() != engine::ui::Button::Look::Normal;
    if (label->activeSelf() != shown) label->SetActive(shown);
}

}  // namespace shell
