#pragma once
// Sound files written by the tests themselves.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace testing_support {

// A short mono 16-bit PCM sine tone.
inline std::string Wav(float seconds = 0.2f, int rate = 22050) {
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::string bytes;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    bytes += "RIFF";
    u32(36 + samples * 2);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(static_cast<float>(i) * 0.1f))));
    return bytes;
}

// A fresh folder for a test's sound files, removed afterwards.
class SoundFolder : public TempDir {
public:
    explicit SoundFolder(const std::string& tag) : TempDir("addon-audio-" + tag) {}
};

}  // namespace testing_support
