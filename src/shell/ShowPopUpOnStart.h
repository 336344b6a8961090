#pragma once
// A pop-up's way in: when it is made it hides the banner and turns transparent, so that the frame
// it is made in (a back-key press makes the exit pop-up in the middle of a frame) never draws it
// opaque over the banner; from its first frame on it fades in over 0.3 s of game time.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace shell {

class ShowPopUpOnStart final : public engine::Component {
public:
    static constexpr float _animationTime = 0.3f;

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

}  // namespace shell
