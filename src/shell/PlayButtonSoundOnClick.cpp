/*
 * Takes the sound player where one is bound, and hooks the Button of its own object on Awake. The
 * player is fetched from its Ref on every press, so a missing one just means silence.
 */
#include "shell/PlayButtonSoundOnClick.h"

#include "engine/DiContainer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace shell {

void PlayButtonSoundOnClick::Construct(engine::DiContainer& container) {
    if (container.HasBinding<ButtonSoundPlayer>()) _soundPlayer = &container.Resolve<ButtonSoundPlayer>();
}

void PlayButtonSoundOnClick::Awake() {
    if (auto* button = sceneObject().GetComponent<engine::ui::Button>())
        button->AddClickHandler([this] { PlaySound(); });
}

void PlayButtonSoundOnClick::PlaySound() {
    if (auto* player = _soundPlayer.get()) player->Play();
}

}  // namespace shell
