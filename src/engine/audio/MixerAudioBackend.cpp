#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Errors.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine::audio {
namespace {

bool deviceOpen = false;  // SDL2_mixer has one device for the whole process

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (deviceOpen) throw InvalidOperationError("An audio device is already open; use that backend");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw NotSupportedError(std::string("No audio device: ") + SDL_GetError());
    // Formats that are not built in are simply unavailable; WAV always is.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw NotSupportedError("No audio device: " + why);
    }
    Mix_AllocateChannels(kMixChannels);
    ownerOf_.assign(kMixChannels, kNoChannel);
    clipOf_.assign(kMixChannels, std::string());
    volumeOf_.assign(kMixChannels, 0.0f);
    loopOf_.assign(kMixChannels, false);
    deviceOpen = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& clip : clips_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

ClipId MixerAudioBackend::LoadClip(const std::filesystem::path& file) {
    if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
    CheckSoundFile(file);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) throw ArgumentError("Cannot decode sound " + file.string() + ": " + Mix_GetError());
    const auto id = static_cast<ClipId>(clips_.size());
    clips_.push_back({file.stem().string(), chunk});
    byFile_.emplace(file, id);
    return id;
}

ChannelId MixerAudioBackend::Play(ClipId clip, float volume, bool loop) {
    const std::string name = ClipName(clip);
    volume = std::clamp(volume, 0.0f, 1.0f);
    const int mixChannel = Mix_PlayChannel(-1, clips_[static_cast<std::size_t>(clip)].chunk, loop ? -1 : 0);
    if (mixChannel < 0 || mixChannel >= kMixChannels) {
        Record({PlayRecord::Action::Play, name, volume, loop, kNoChannel});
        return kNoChannel;
    }
    Mix_Volume(mixChannel, MixVolume(volume));
    if (paused_) Mix_Pause(mixChannel);
    const ChannelId channel = nextChannel_++;
    const auto slot = static_cast<std::size_t>(mixChannel);
    if (ownerOf_[slot] != kNoChannel) mixChannels_.erase(ownerOf_[slot]);
    ownerOf_[slot] = channel;
    clipOf_[slot] = name;
    volumeOf_[slot] = volume;
    loopOf_[slot] = loop;
    mixChannels_.emplace(channel, mixChannel);
    Record({PlayRecord::Action::Play, name, volume, loop, channel});
    return channel;
}

int MixerAudioBackend::MixChannelOf(ChannelId channel) const {
    auto it = mixChannels_.find(channel);
    return it == mixChannels_.end() ? -1 : it->second;
}

void MixerAudioBackend::Stop(ChannelId channel) {
    const int mixChannel = MixChannelOf(channel);
    if (mixChannel < 0) return;
    const auto slot = static_cast<std::size_t>(mixChannel);
    Mix_HaltChannel(mixChannel);
    Record({PlayRecord::Action::Stop, clipOf_[slot], volumeOf_[slot], loopOf_[slot], channel});
    mixChannels_.erase(channel);
    ownerOf_[slot] = kNoChannel;
}

void MixerAudioBackend::SetVolume(ChannelId channel, float volume) {
    const int mixChannel = MixChannelOf(channel);
    if (mixChannel < 0) return;
    volumeOf_[static_cast<std::size_t>(mixChannel)] = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(mixChannel, MixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(ChannelId channel) const {
    const int mixChannel = MixChannelOf(channel);
    return mixChannel >= 0 && Mix_Playing(mixChannel) != 0;
}

void MixerAudioBackend::SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

std::string MixerAudioBackend::ClipName(ClipId clip) const {
    if (clip < 0 || static_cast<std::size_t>(clip) >= clips_.size())
        throw ArgumentError("Unknown sound clip id " + std::to_string(clip));
    return clips_[static_cast<std::size_t>(clip)].name;
}

std::unique_ptr<AudioBackend> OpenAudioBackend(Logger& log) {
    try {
        auto mixer = std::make_unique<MixerAudioBackend>();
        log.Info("Sound plays through SDL2_mixer");
        return mixer;
    } catch (const NotSupportedError& e) {
        log.Info(std::string(e.what()) + "; sounds are recorded, not played");
        return std::make_unique<NullAudioBackend>();
    }
}

}  // namespace engine::audio
