#pragma once
// The engine's pitch follows the speed at which its object really moves:
// minPitch + min(speed / 100, 1) × (maxPitch − minPitch).
#include "driving/MeasuredSpeed.h"
#include "engine/Component.h"
#include "engine/audio/AudioSource.h"

namespace driving {

class EngineSoundController final : public engine::Component {
public:
    engine::Ref<engine::audio::AudioSource> engineSound;
    float minPitch = 1;
    float maxPitch = 3;

    void Update() override;

private:
    MeasuredSpeed speed_;
};

}  // namespace driving
