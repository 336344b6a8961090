#pragma once
// Sounds through SDL2_mixer on the machine's audio device.
//
// Threading: 1) main thread only; 2) SDL2_mixer is one global device, so only one MixerAudioBackend
// may exist at a time (a second one is refused).
#include <SDL_mixer.h>

#include <atomic>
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
    // Resamples the clip on the mixer's thread; only looping channels change pitch, since the
    // mixer ends a one-shot channel after the clip's recorded length whatever its speed.
    void SetPitch(ChannelId channel, float pitch) override;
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
    // The resampler of one mixer channel: it reads the clip at its own play position, `pitch`
    // frames per output frame, in place of what the mixer handed it.
    struct PitchShift {
        const Mix_Chunk* chunk = nullptr;
        int channels = 2;
        double position = 0;
        std::atomic<float> pitch{1};
        bool registered = false;
    };
    static void ResampleEffect(int channel, void* stream, int length, void* shift);

    // The mixer channel a channel id plays on, while that id is still the channel's latest.
    int MixChannelOf(ChannelId channel) const;

    std::vector<Clip> clips_;
    std::map<std::filesystem::path, ClipId> byFile_;
    std::map<ChannelId, int> mixChannels_;
    std::vector<ChannelId> ownerOf_;   // by mixer channel: the id that played on it last
    std::vector<std::string> clipOf_;  // by mixer channel: the name of that clip, for Stop records
    std::vector<float> volumeOf_;
    std::vector<bool> loopOf_;
    std::vector<std::unique_ptr<PitchShift>> pitchOf_;  // by mixer channel
    bool canResample_ = false;                          // the device takes 16-bit samples
    int deviceChannels_ = 2;
    ChannelId nextChannel_ = 0;
    bool paused_ = false;
};

// The mixer when an audio device can be opened, otherwise the null backend; either way the log says
// which one plays.
std::unique_ptr<AudioBackend> OpenAudioBackend(Logger& log);

}  // namespace engine::audio
