#pragma once
// A pop-up's way out: its close button shows the banner again, fades the pop-up out over 0.3 s of
// game time and then destroys it. The pop-up keeps taking input while it fades.
//
// The back key closes a pop-up as its close button does, as on a phone: the newest pop-up that is
// not already fading out takes the key, so the top-most pop-up or sheet goes first and the page
// below does not act on that press (no page change, no exit pop-up, no interstitial).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace shell {

class HidePopUpButton final : public engine::Component {
public:
    static constexpr float _animationTime = 0.3f;

    // Authored.
    engine::Ref<engine::ui::Button> _hideButton;

    void Awake() override;

private:
    void HidePopUp();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool hiding_ = false;
};

}  // namespace shell
