/*
 * Plays a component's own clip on one backend channel at a time, keeping the channel's id so that
 * later calls reach that sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine::audio {

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (backend && channel_ != kNoChannel) backend->SetPitch(channel_, pitch_);
}

void AudioSource::Play() {
    if (!backend || clip < 0) return;
    Stop();
    channel_ = backend->Play(clip, volume, loop);
    // Pitch belongs to a channel, so each new one has to be given the stored value.
    if (channel_ != kNoChannel) backend->SetPitch(channel_, pitch_);
}

void AudioSource::Stop() {
    if (backend && channel_ != kNoChannel) backend->Stop(channel_);
    channel_ = kNoChannel;
}

bool AudioSource::isPlaying() const { return backend && channel_ != kNoChannel && backend->IsPlaying(channel_); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine::audio
