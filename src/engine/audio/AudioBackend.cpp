/*
 * Holds the parts that do not depend on a sound library: a bounded history of plays and stops, and
 * a check of a file's first bytes against known sound signatures.
 */
#include "engine/audio/AudioBackend.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/Errors.h"

namespace engine::audio {

std::vector<PlayRecord> AudioBackend::Plays() const {
    std::vector<PlayRecord> plays;
    for (const auto& record : history_)
        if (record.action == PlayRecord::Action::Play) plays.push_back(record);
    return plays;
}

void AudioBackend::Record(PlayRecord record) {
    if (history_.size() >= kHistoryLimit) history_.pop_front();
    history_.push_back(std::move(record));
}

void CheckSoundFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw FileNotFoundError("Sound file not found: " + file.string());
    std::array<char, 12> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), head.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    // Compares only bytes that were really read, so a file shorter than the signature does not
    // match.
    auto starts = [&](std::size_t at, const char* magic) {
        const std::size_t length = std::strlen(magic);
        return got >= at + length && std::memcmp(head.data() + at, magic, length) == 0;
    };
    // An MP3 without an ID3 tag starts with a frame header, whose first 11 bits are set: in FF FB,
    // FB & E0 is E0.
    const bool mp3Frame =
        got >= 2 && static_cast<unsigned char>(head[0]) == 0xff && (static_cast<unsigned char>(head[1]) & 0xe0) == 0xe0;
    // RIFF is a container for other content too, so WAVE must follow at byte 8.
    const bool known = (starts(0, "RIFF") && starts(8, "WAVE")) || starts(0, "OggS") || starts(0, "fLaC") ||
                       starts(0, "ID3") || mp3Frame;
    if (!known) throw ArgumentError("Not a sound file (WAV, Ogg, MP3 or FLAC expected): " + file.string());
}

}  // namespace engine::audio
