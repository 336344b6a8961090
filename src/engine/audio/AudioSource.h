#pragma once
// A scene object's way to sound: plays clips on the scene's audio backend. One-shots never stop
// what is already playing, so quick sounds overlap. Besides them it has one clip of its own
// (`clip`), played with Play(), optionally looping, at a volume and a pitch (1 is the clip as
// recorded, 2 an octave higher and twice as fast); it starts on enable when `playOnAwake` is set
// and stops when disabled or destroyed.
//
// Threading:
// 1. Main thread only, like the backend.
#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class AudioSource final : public Component {
public:
    // Set when the scene is composed; without one the source is silent.
    AudioBackend* backend = nullptr;
    float volume = 1;
    ClipId clip = -1;
    bool loop = false;
    bool playOnAwake = false;

    // The channel it plays on, or kNoChannel when nothing could play it.
    ChannelId PlayOneShot(ClipId oneShot) { return backend ? backend->Play(oneShot, volume, false) : kNoChannel; }

    float pitch() const { return pitch_; }
    // Pitches are kept within [kMinPitch, kMaxPitch].
    void SetPitch(float pitch);
    static constexpr float kMinPitch = 0.1f, kMaxPitch = 4.0f;

    void Play();
    void Stop();
    bool isPlaying() const;
    ChannelId channel() const { return channel_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    ChannelId channel_ = kNoChannel;
    float pitch_ = 1;
};

}  // namespace engine::audio
