/*
 * Plays sounds through SDL2_mixer, mapping channel ids that keep counting up onto a fixed set of
 * mixer channels. Play picks a free mixer channel and fills its slot in the arrays indexed by it;
 * the other calls find that slot through MixChannelOf, and an id without an entry is ignored.
 * Pitch is done by ResampleEffect, which the mixer calls while it produces sound, with a
 * PitchShift as the state shared with SetPitch. OpenAudioBackend falls back to a recorder when
 * there is no device.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Errors.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine::audio {
namespace {

bool deviceOpen = false;  // SDL2_mixer has one device for the whole process

// Scales 0..1 to the mixer's 0..128: 0.5 becomes 64, and 1.5 is clamped to 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (deviceOpen) throw InvalidOperationError("An audio device is already open; use that backend");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw NotSupportedError(std::string("No audio device: ") + SDL_GetError());
    // Formats that are not built in are simply unavailable; WAV always is.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied first, because the shutdown calls below may replace the error text.
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw NotSupportedError("No audio device: " + why);
    }
    Mix_AllocateChannels(kMixChannels);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        // ResampleEffect reads and writes signed 16-bit samples in native byte order, so with
        // another device format SetPitch does nothing.
        canResample_ = format == AUDIO_S16SYS && channels > 0;
        deviceChannels_ = channels;
    }
    // Held by pointer so that its address stays put: a registered effect keeps that raw address.
    for (int i = 0; i < kMixChannels; ++i) pitchOf_.push_back(std::make_unique<PitchShift>());
    ownerOf_.assign(kMixChannels, kNoChannel);
    clipOf_.assign(kMixChannels, std::string());
    volumeOf_.assign(kMixChannels, 0.0f);
    loopOf_.assign(kMixChannels, false);
    // Set last, so a constructor that throws leaves the flag false and another attempt can be
    // made.
    deviceOpen = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Everything is halted first, since a chunk must not be freed while the mixer is still playing
    // it.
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
    // The id is the clip's index in clips_, so entries must not be removed or reordered.
    const auto id = static_cast<ClipId>(clips_.size());
    clips_.push_back({file.stem().string(), chunk});
    byFile_.emplace(file, id);
    return id;
}

ChannelId MixerAudioBackend::Play(ClipId clip, float volume, bool loop) {
    // Also the check of the id: it throws for an unknown clip before clips_ is indexed below.
    const std::string name = ClipName(clip);
    volume = std::clamp(volume, 0.0f, 1.0f);
    // The first -1 asks for any free channel; the last argument counts repeats, -1 being endless
    // and 0 a single play.
    const int mixChannel = Mix_PlayChannel(-1, clips_[static_cast<std::size_t>(clip)].chunk, loop ? -1 : 0);
    if (mixChannel < 0 || mixChannel >= kMixChannels) {
        Record({PlayRecord::Action::Play, name, volume, loop, kNoChannel});
        return kNoChannel;
    }
    // The channel may have served an earlier sound. Its effect goes before the PitchShift is
    // refilled, so that it does not run on the new sound's state.
    Mix_UnregisterAllEffects(mixChannel);
    PitchShift& shift = *pitchOf_[static_cast<std::size_t>(mixChannel)];
    shift.chunk = clips_[static_cast<std::size_t>(clip)].chunk;
    shift.channels = deviceChannels_;
    shift.position = 0;
    shift.pitch = 1;
    shift.registered = false;
    Mix_Volume(mixChannel, MixVolume(volume));
    // A sound started while the backend is paused waits with the others until SetPaused(false).
    if (paused_) Mix_Pause(mixChannel);
    const ChannelId channel = nextChannel_++;
    const auto slot = static_cast<std::size_t>(mixChannel);
    // A sound that ran to its end leaves its entry behind. If id 7 ended on slot 2 and id 8 now
    // takes that slot, 7 is erased here; otherwise stopping 7 would stop 8.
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

void MixerAudioBackend::SetPitch(ChannelId channel, float pitch) {
    const int mixChannel = MixChannelOf(channel);
    // Only looping sounds are resampled: the effect wraps round at the clip's end, while the mixer
    // alone decides when a sound is over.
    if (mixChannel < 0 || !canResample_ || !loopOf_[static_cast<std::size_t>(mixChannel)]) return;
    PitchShift& shift = *pitchOf_[static_cast<std::size_t>(mixChannel)];
    // Kept above 0 so that the read position moves forward and never goes below the clip's start.
    shift.pitch = std::max(pitch, 0.01f);
    // Registered at the first pitch other than 1. Later changes, also back to 1, only update the
    // value the effect reads.
    if (!shift.registered && pitch != 1.0f) {
        shift.registered = Mix_RegisterEffect(mixChannel, &MixerAudioBackend::ResampleEffect, nullptr, &shift) != 0;
    }
}

// Ignores the samples the mixer put in stream and overwrites them with its own reading of the
// chunk, at pitch frames for each output frame, blending neighbours where the position falls
// between two.
void MixerAudioBackend::ResampleEffect(int, void* stream, int length, void* data) {
    auto& shift = *static_cast<PitchShift*>(data);
    const int ch = shift.channels;
    const auto* in = reinterpret_cast<const Sint16*>(shift.chunk->abuf);
    // A frame is one 2-byte sample per channel: 4000 bytes in stereo are 1000 frames. With fewer
    // than 2 the stream is left as the mixer filled it.
    const long frames = static_cast<long>(shift.chunk->alen) / (2L * ch);
    if (frames < 2) return;
    auto* out = static_cast<Sint16*>(stream);
    const int outFrames = length / (2 * ch);
    const double step = shift.pitch.load(std::memory_order_relaxed);
    double pos = shift.position;
    for (int f = 0; f < outFrames; ++f) {
        const long i0 = static_cast<long>(pos);
        // The last frame blends into the first, so the loop has no gap: at 999.5 of 1000 frames,
        // half of frame 999 and half of frame 0.
        const long i1 = (i0 + 1) % frames;
        const double t = pos - static_cast<double>(i0);
        for (int c = 0; c < ch; ++c) {
            const double v = in[i0 * ch + c] * (1 - t) + in[i1 * ch + c] * t;
            out[f * ch + c] = static_cast<Sint16>(v);
        }
        // Past the end the length is subtracted, not the position reset, which keeps the fraction:
        // 1000.5 becomes 0.5. It repeats because one step can be longer than a very short clip.
        pos += step;
        while (pos >= static_cast<double>(frames)) pos -= static_cast<double>(frames);
    }
    // Kept for the next buffer, which continues exactly where this one stopped.
    shift.position = pos;
}

bool MixerAudioBackend::IsPlaying(ChannelId channel) const {
    const int mixChannel = MixChannelOf(channel);
    // Mix_Playing counts a paused channel as playing, so a pause does not make this false.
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

// Only NotSupportedError leads to the silent fallback; any exception that is not one passes on to
// the caller.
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
