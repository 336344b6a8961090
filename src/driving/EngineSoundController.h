#pragma once
// The engine's pitch follows the speed: minPitch + min(speed / 100, 1) × (maxPitch − minPitch).
#include "engine/Component.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"

namespace driving {

class EngineSoundController final : public engine::Component {
public:
    engine::Ref<engine::audio::AudioSource> engineSound;
    float minPitch = 1;
    float maxPitch = 3;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody> rb_;
};

}  // namespace driving
