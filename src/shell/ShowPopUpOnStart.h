#pragma once
// A pop-up's way in: before its first frame it hides the banner and fades in from transparent
// over 0.3 s of game time.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace shell {

class ShowPopUpOnStart final : public engine::Component {
public:
    static constexpr float _animationTime = 0.3f;

    void Start() override;

private:
    void Show();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

}  // namespace shell
