#pragma once
// The one click-sound player of the app scene: plays a clip picked at random from its list, if
// the app's sound is on. The pick happens on every call, so the sequence of clips does not depend
// on whether sound is on.
#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"

namespace shell {

class ButtonSoundPlayer final : public engine::Component {
public:
    // Authored: at least one clip, and the generator the picks come from (the app's seeded one).
    std::vector<engine::audio::ClipId> _sounds;
    std::mt19937* _random = nullptr;

    void Awake() override;
    void Play();

private:
    engine::Ref<engine::audio::AudioSource> _audioSource;
};

}  // namespace shell
