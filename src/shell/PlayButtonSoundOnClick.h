#pragma once
// Makes the button of its scene object click: each press asks the click-sound player to play.
// Other click handlers of the button run as well, in the order they were added.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/ButtonSoundPlayer.h"

namespace shell {

class PlayButtonSoundOnClick final : public engine::Component {
public:
    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void PlaySound();

    // Injected; a scene without a click-sound player (a test scene) leaves the button silent.
    engine::Ref<ButtonSoundPlayer> _soundPlayer;
};

}  // namespace shell
