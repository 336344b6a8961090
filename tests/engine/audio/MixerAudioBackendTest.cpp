#include <SDL.h>
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "engine/Errors.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/RecordingLogger.h"

namespace engine::audio {
namespace {

using testing_support::RecordingLogger;

// SDL's dummy audio driver consumes sound without a device, so the mixer code runs on CI too.
TEST(MixerAudioBackendTest, PlaysStopsAndRecordsOnTheDummyDevice) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    testing_support::SoundFolder folder("mixer");
    std::unique_ptr<MixerAudioBackend> audio;
    try {
        audio = std::make_unique<MixerAudioBackend>();
    } catch (const NotSupportedError& e) {
        GTEST_SKIP() << e.what();
    }
    EXPECT_THROW(MixerAudioBackend(), InvalidOperationError) << "one device per process";

    const ClipId tone = audio->LoadClip(folder.Write("tone.wav", testing_support::Wav()));
    const ChannelId channel = audio->Play(tone, 0.8f, true);
    ASSERT_NE(channel, kNoChannel);
    EXPECT_TRUE(audio->IsPlaying(channel));
    audio->Stop(channel);
    EXPECT_FALSE(audio->IsPlaying(channel));
    audio->Stop(channel);
    ASSERT_EQ(audio->history().size(), 2u);
    EXPECT_EQ(audio->history()[0], (PlayRecord{PlayRecord::Action::Play, "tone", 0.8f, true, channel}));
    EXPECT_EQ(audio->history()[1].action, PlayRecord::Action::Stop);

    const auto fake = folder.Write("fake.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16));
    try {
        audio->LoadClip(fake);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find(fake.string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(audio->LoadClip(folder.path() / "missing.wav"), FileNotFoundError);
}

TEST(MixerAudioBackendTest, FallsBackToTheNullBackendWithoutADevice) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    RecordingLogger log;
    // Opening does not throw: the caller gets a working silent backend, and one log line tells why
    // there is no sound.
    auto audio = OpenAudioBackend(log);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(audio.get()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("No audio device"), std::string::npos) << log.lines[0].text;
}

}  // namespace
}  // namespace engine::audio
