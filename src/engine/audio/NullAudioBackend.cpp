/*
 * Does a mixer's bookkeeping without any sound. LoadClip hands out ids that index the clip names,
 * Play turns one into a channel entry, and the other channel calls look that entry up and tolerate
 * an unknown id. Entries stay after Stop, so a stopped channel keeps its volume and pitch.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/Errors.h"

namespace engine::audio {

ClipId NullAudioBackend::LoadClip(const std::filesystem::path& file) {
    // A repeated path gets its first id back without a second check of the file.
    if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
    CheckSoundFile(file);
    const auto id = static_cast<ClipId>(clips_.size());
    clips_.push_back(file.stem().string());
    byFile_.emplace(file, id);
    return id;
}

ChannelId NullAudioBackend::Play(ClipId clip, float volume, bool loop) {
    // Looked up first, so an unknown clip throws before a channel id is used up.
    const std::string name = ClipName(clip);
    volume = std::clamp(volume, 0.0f, 1.0f);
    const ChannelId channel = nextChannel_++;
    channels_.emplace(channel, Channel{clip, volume, loop});
    Record({PlayRecord::Action::Play, name, volume, loop, channel});
    return channel;
}

void NullAudioBackend::Stop(ChannelId channel) {
    auto it = channels_.find(channel);
    if (it == channels_.end() || it->second.stopped) return;
    it->second.stopped = true;
    // Carries the volume last set, which may differ from the one in the Play record.
    Record({PlayRecord::Action::Stop, ClipName(it->second.clip), it->second.volume, it->second.loop, channel});
}

void NullAudioBackend::SetVolume(ChannelId channel, float volume) {
    if (auto it = channels_.find(channel); it != channels_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioBackend::SetPitch(ChannelId channel, float pitch) {
    if (auto it = channels_.find(channel); it != channels_.end()) it->second.pitch = pitch;
}

float NullAudioBackend::PitchOf(ChannelId channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 1.0f : it->second.pitch;
}

bool NullAudioBackend::IsPlaying(ChannelId channel) const {
    auto it = channels_.find(channel);
    return it != channels_.end() && it->second.loop && !it->second.stopped;
}

std::string NullAudioBackend::ClipName(ClipId clip) const {
    // With two clips loaded, ids 0 and 1 pass and 2 throws.
    if (clip < 0 || static_cast<std::size_t>(clip) >= clips_.size())
        throw ArgumentError("Unknown sound clip id " + std::to_string(clip));
    return clips_[static_cast<std::size_t>(clip)];
}

}  // namespace engine::audio
