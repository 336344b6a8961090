#pragma once
// A label that names an icon-only button while the pointer is on it (a desktop user has no other
// way to learn what a bare star or grid does before pressing it). Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

namespace shell {

class HoverLabel final : public engine::Component {
public:
    // Authored: the button, and the label, hidden while the button is not hovered or pressed.
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _label;

    void Awake() override;
    void Update() override;
};

}  // namespace shell
