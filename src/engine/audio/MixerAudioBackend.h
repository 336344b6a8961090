#pragma once
// Sounds through SDL2_mixer on the machine's audio device.
//
// Threading: 1) main thread only; 2) SDL2_mixer is one global device, so only one MixerAudioBackend
// may exist at a time (a second one is refused).
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Logger.h"
#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class MixerAudioBackend final : public AudioBackend {
public:
    // NotSupportedError when there is no audio device (CI, a server); the caller falls back to the
    // null backend. InvalidOperationError when another one is open.
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    ClipId LoadClip(const std::filesystem::path& file) override;
    ChannelId Play(ClipId clip, float volume, bool loop) override;
    void Stop(ChannelId channel) override;
    void SetVolume(ChannelId channel, float volume) override;
    bool IsPlaying(ChannelId channel) const override;
    void SetPaused(bool paused) override;
    bool paused() const override { return paused_; }
    std::string ClipName(ClipId clip) const override;

    static constexpr int kMixChannels = 32;

private:
    struct Clip {
        std::string name;
        Mix_Chunk* chunk;
    };
    // The mixer channel a channel id plays on, while that id is still the channel's latest.
    int MixChannelOf(ChannelId channel) const;

    std::vector<Clip> clips_;
    std::map<std::filesystem::path, ClipId> byFile_;
    std::map<ChannelId, int> mixChannels_;
    std::vector<ChannelId> ownerOf_;   // by mixer channel: the id that played on it last
    std::vector<std::string> clipOf_;  // by mixer channel: the name of that clip, for Stop records
    std::vector<float> volumeOf_;
    std::vector<bool> loopOf_;
    ChannelId nextChannel_ = 0;
    bool paused_ = false;
};

// The mixer when an audio device can be opened, otherwise the null backend; either way the log says
// which one plays.
std::unique_ptr<AudioBackend> OpenAudioBackend(Logger& log);

}  // namespace engine::audio
