#pragma once
// The catalog pop-ups' way in and out: a fade-in with the banner hidden, and a close button that
// shows the banner again, fades the pop-up out and then removes it. The pop-up keeps taking
// input while it fades.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace content {

class CatalogPopUpFader final : public engine::Component {
public:
    static constexpr float FadeTime = 0.3f;  // seconds of game time

    // Authored.
    engine::Ref<engine::ui::Button> _closeButton;

    void Awake() override;
    void Start() override;

private:
    void Close();
};

}  // namespace content
