/*
 * Awake rejects an empty clip list and a missing generator, because Play uses both unchecked: with
 * no clips, `size() - 1` would wrap around to a huge index.
 */
#include "shell/ButtonSoundPlayer.h"

#include "app/ApplicationStartPoint.h"
#include "engine/Errors.h"
#include "engine/SceneObject.h"

namespace shell {

void ButtonSoundPlayer::Awake() {
    _audioSource = sceneObject().GetComponent<engine::audio::AudioSource>();
    if (_sounds.empty())
        throw engine::ArgumentError("ButtonSoundPlayer on '" + sceneObject().name() + "' has no click sounds");
    if (!_random)
        throw engine::NullReferenceError("ButtonSoundPlayer on '" + sceneObject().name() + "' has no generator");
}

void ButtonSoundPlayer::Play() {
    // Both bounds are inclusive, so three clips give the indices 0 to 2.
    std::uniform_int_distribution<std::size_t> pick(0, _sounds.size() - 1);
    const engine::audio::ClipId clip = _sounds[pick(*_random)];
    if (!app::ApplicationStartPoint::IsSoundEnabled) return;
    if (auto* source = _audioSource.get()) source->PlayOneShot(clip);
}

}  // namespace shell
