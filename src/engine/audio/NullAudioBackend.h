#pragma once
// The headless audio backend: plays nothing, records every Play and Stop so that tests and the
// automation interface can tell what would have been heard.
//
// Main thread only, like every AudioBackend.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class NullAudioBackend final : public AudioBackend {
public:
    // Checks the file as the mixer would, so that a missing or broken sound is found headless too.
    ClipId LoadClip(const std::filesystem::path& file) override;
    ChannelId Play(ClipId clip, float volume, bool loop) override;
    void Stop(ChannelId channel) override;
    void SetVolume(ChannelId channel, float volume) override;
    void SetPitch(ChannelId channel, float pitch) override;
    // Without a clock a one-shot sound is over at once; a looping one plays until it is stopped.
    // Stop is still recorded for a one-shot channel, once, since the caller asked for it.
    bool IsPlaying(ChannelId channel) const override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }
    std::string ClipName(ClipId clip) const override;

    // The pitch the channel would play at now; 1 for an unknown channel.
    float PitchOf(ChannelId channel) const;

private:
    struct Channel {
        ClipId clip;
        float volume;
        bool loop;
        bool stopped = false;
        float pitch = 1;
    };
    std::vector<std::string> clips_;  // names by id
    std::map<std::filesystem::path, ClipId> byFile_;
    std::map<ChannelId, Channel> channels_;
    ChannelId nextChannel_ = 0;
    bool paused_ = false;
};

}  // namespace engine::audio
