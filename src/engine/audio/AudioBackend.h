#pragma once
// Where sounds go: SDL2_mixer in the window, a recorder headless. Clips are loaded once and played by
// id; each Play gets a channel id of its own that is never reused, so a stale id stops nothing.
//
// Threading: 1) every call is made on the main thread; 2) the mixer's own thread is never exposed.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::audio {

using ClipId = int;
using ChannelId = int;
inline constexpr ChannelId kNoChannel = -1;

// One Play or Stop as the backend received it.
struct PlayRecord {
    enum class Action { Play, Stop };
    Action action = Action::Play;
    std::string clip;  // the clip's name: its file name without the extension
    float volume = 1;
    bool loop = false;
    ChannelId channel = kNoChannel;
    friend bool operator==(const PlayRecord&, const PlayRecord&) = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // FileNotFoundError naming a missing file, ArgumentError naming one that is not a sound. Loading
    // the same file again gives the same id.
    virtual ClipId LoadClip(const std::filesystem::path& file) = 0;
    // Volume 0..1. kNoChannel when nothing could play it (all channels busy). ArgumentError for an
    // unknown clip.
    virtual ChannelId Play(ClipId clip, float volume, bool loop) = 0;
    // Stopping a channel that has ended, or was never played, does nothing.
    virtual void Stop(ChannelId channel) = 0;
    virtual void SetVolume(ChannelId channel, float volume) = 0;
    // Playback speed of a channel, 1 as recorded (higher and faster above 1). A channel that has
    // ended, or was never played, is left alone.
    virtual void SetPitch(ChannelId channel, float pitch) = 0;
    virtual bool IsPlaying(ChannelId channel) const = 0;
    // Pauses every channel (the app went to the background) or resumes them.
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;

    virtual std::string ClipName(ClipId clip) const = 0;

    // What was played and stopped, oldest first; the oldest records go past kHistoryLimit.
    const std::deque<PlayRecord>& history() const { return history_; }
    std::vector<PlayRecord> Plays() const;  // only the Play records
    void ClearHistory() { history_.clear(); }

    static constexpr std::size_t kHistoryLimit = 4096;

protected:
    void Record(PlayRecord record);

private:
    std::deque<PlayRecord> history_;
};

// Checks that a file exists and begins like a sound SDL2_mixer reads (WAV, Ogg, MP3, FLAC);
// throws as LoadClip does.
void CheckSoundFile(const std::filesystem::path& file);

}  // namespace engine::audio
